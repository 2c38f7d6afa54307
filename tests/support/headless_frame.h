// A frame open in a headless host window, as the editor opens one, with
// pictures registered as module bitmaps. For scripted tests only.
#pragma once

#include "platform/headless/testing.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

// A picture of one colour, or of two: the upper half in one, the lower in
// the other.
inline headless::Image solidPicture(int width, int height, uint32_t upper, uint32_t lower) {
  headless::Image p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels[static_cast<size_t>(y) * width + x] = y < height / 2 ? upper : lower;
  return p;
}

class HeadlessFrame : public ::testing::Test {
 protected:
  static constexpr int32_t backgroundPicture = 9100;
  static constexpr uint32_t backgroundColor = 0x406080;

  void SetUp() override {
    OleInitialize(nullptr);
    headless::registerBitmapResource(backgroundPicture,
                                     solidPicture(320, 213, backgroundColor, backgroundColor));
    host = headless::createTopLevelWindow(400, 300);
    frame = new EditorFrame(Rect(0, 0, 320, 213), host, nullptr);
    ResourceBitmap* background = new ResourceBitmap(backgroundPicture);
    frame->setBackground(background);
    background->release();
  }
  void TearDown() override {
    delete frame;
    DestroyWindow(host);
    headless::unregisterBitmapResources();
    headless::setInput(headless::InputState{});
    OleUninitialize();
  }

  // The first paint, as the window's first paint message brings it.
  void paint() { frame->redrawView(nullptr); }
  uint32_t pixel(int x, int y) { return headless::imageOfWindow(frame->getWindow()).at(x, y); }
  LRESULT click(int x, int y, unsigned bits = headless::InputLeft) {
    return headless::pressMouse(frame->getWindow(), x, y, bits);
  }

  HWND host = nullptr;
  EditorFrame* frame = nullptr;
};
