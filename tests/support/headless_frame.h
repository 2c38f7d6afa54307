// A frame open in a headless host window, as the editor opens one, with
// pictures registered as module bitmaps. For scripted tests only.
#pragma once

#include "platform/headless/testing.h"
#include "tests/support/solid_picture.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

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
  LRESULT click(int x, int y, unsigned bits = MouseLeft) {
    return headless::pressMouse(frame->getWindow(), x, y, bits);
  }

  HWND host = nullptr;
  EditorFrame* frame = nullptr;
};
