#include "tools/plxhost/tests/test_files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace {
// Enough tries that only a temporary folder that takes no new folders runs
// out of them.
constexpr int folderAttempts = 100;
}  // namespace

ScratchFolder::ScratchFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::mt19937 names(std::random_device{}() ^
                     static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < folderAttempts; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "plxhost-test-%08x", static_cast<unsigned>(names()));
    std::error_code failed;
    // False for a name already taken: the next one is tried.
    if (std::filesystem::create_directory(base / name, failed)) {
      folder = base / name;
      return;
    }
  }
  ADD_FAILURE() << "cannot make a scratch folder in " << base;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

std::map<std::string, std::string> ScratchFolder::contents() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).generic_string()] =
        readFile(entry.path().string());
  }
  return files;
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

int Picture::count(unsigned char r, unsigned char g, unsigned char b) const {
  int n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] == r && rgb[i + 1] == g && rgb[i + 2] == b) ++n;
  return n;
}

bool Picture::differsIn(const Picture& other, int left, int top, int right, int bottom) const {
  if (other.width != width || other.height != height) return true;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      for (size_t c = 0; c < 3; ++c) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        if (rgb[i + c] != other.rgb[i + c]) return true;
      }
  return false;
}

Picture readPicture(const std::string& path) {
  Picture picture;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!pixels) {
    ADD_FAILURE() << path << " is not a readable picture";
    return picture;
  }
  picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
  stbi_image_free(pixels);
  return picture;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool folderHolds(const std::string& folder, const std::string& text) {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    if (entry.path().filename().string().find(text) != std::string::npos) return true;
  return false;
}
