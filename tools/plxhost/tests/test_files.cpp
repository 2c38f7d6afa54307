/*
 * Holds what the tests share: scratch folders, whole-file reading and writing, and checks on
 * pictures. A ScratchFolder makes a folder under a random name and removes it with all it holds
 * when destroyed. readPicture() decodes an image into a Raster, which pixelsOf() and differsIn()
 * can then examine. A folder that cannot be made or a picture that cannot be decoded is recorded
 * as a test failure without stopping the test, while readFile() gives an empty string for a file
 * it cannot open.
 */
#include "tools/plxhost/tests/test_files.h"

#define STB_IMAGE_STATIC
// File names are UTF-8 on Windows too.
#define STBI_WINDOWS_UTF8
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
  // The clock is mixed in so that the names still differ between runs if random_device repeats
  // itself.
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
  // The error code form does not throw for a file that cannot be removed, as a destructor must
  // not.
  std::filesystem::remove_all(folder, ignored);
}

std::map<std::string, std::string> ScratchFolder::contents() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // Keys are relative to the folder and use forward slashes on Windows too, so tests can name
    // them alike everywhere.
    files[std::filesystem::relative(entry.path(), folder).generic_u8string()] =
        readFile(entry.path().u8string());
  }
  return files;
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(std::filesystem::u8path(path), std::ios::binary) << text;
}

int pixelsOf(const Raster& picture, Rgb colour) {
  int n = 0;
  for (Rgb p : picture.pixels()) n += p == colour;
  return n;
}

bool differsIn(const Raster& picture, const Raster& other, Box area) {
  // Pictures of different sizes count as different whatever the area. The right and bottom edges
  // are left out: left 10 and right 12 compare columns 10 and 11.
  if (other.width() != picture.width() || other.height() != picture.height()) return true;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (!(picture.get(x, y) == other.get(x, y))) return true;
  return false;
}

Raster readPicture(const std::string& path) {
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for red, green and blue whatever the file holds, so the step between pixels
  // below is 3 and not channels.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (!pixels) {
    ADD_FAILURE() << path << " is not a readable picture";
    return Raster(0, 0);
  }
  Raster picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // In a picture 10 wide, pixel (2, 1) starts at byte (10 + 2) * 3 = 36.
      const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
      picture.set(x, y, Rgb{p[0], p[1], p[2]});
    }
  stbi_image_free(pixels);
  return picture;
}

std::string readFile(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool folderHolds(const std::string& folder, const std::string& text) {
  std::error_code failed;
  // Looks at the names directly in the folder, not in those below it. A folder that cannot be
  // opened gives no entries, and so false.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    if (entry.path().filename().u8string().find(text) != std::string::npos) return true;
  return false;
}
