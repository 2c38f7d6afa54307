// A view that writes what the frame does to it into a shared log: draws,
// presses with their points, drops with their items, wheel turns, focus,
// attachment and destruction.
#pragma once

#include "widgets/drop_kind.h"
#include "widgets/view_base.h"

#include <cstring>
#include <string>
#include <vector>

// Every record goes through note, which puts the view's name in front, so views sharing one log
// show the order in which they were reached. The log belongs to the caller and must outlive the
// view, because the destructor still writes to it; a null log records nothing. Drops also leave
// their content in members for a test to inspect.
class ProbeView : public ViewBase {
 public:
  ProbeView(const Rect& rect, const std::string& viewName, std::vector<std::string>* viewLog)
      : ViewBase(rect), name(viewName), log(viewLog) {}
  ~ProbeView() override { note("destroyed"); }

  void draw(Canvas* canvas) override {
    note(canvas ? "draw" : "draw without canvas");
    dirty = false;
  }
  void onMouseDown(Canvas* canvas, Point& where) override {
    note("press " + std::to_string(where.x) + "," + std::to_string(where.y) +
         (canvas ? "" : " without canvas"));
  }
  bool onDrop(void** items, int32_t count, int32_t kind, Point& where) override {
    note("drop " + std::to_string(where.x) + "," + std::to_string(where.y));
    // The members describe the latest drop only; earlier ones remain just as lines in the log.
    dropped.clear();
    dropKind = kind;
    dropCount = count;
    if (kind == DropKindText && count > 0) {
      const char* text = static_cast<const char*>(items[0]);
      // For text, count is a length in bytes and the terminator is optional: "ab", a zero and "cd"
      // with count 5 keep "ab", while five bytes without a zero are all kept.
      const void* end = std::memchr(text, 0, static_cast<size_t>(count));
      dropped.push_back(std::string(text, end ? static_cast<const char*>(end) - text : count));
    }
    if (kind == DropKindFiles)
      for (int32_t i = 0; i < count; ++i) dropped.push_back(static_cast<const char*>(items[i]));
    // The test chooses this answer beforehand; a refused drop is recorded all the same.
    return takesDrops;
  }
  bool onWheel(Canvas* canvas, Point& where, float distance) override {
    note("wheel " + std::to_string(where.x) + "," + std::to_string(where.y) + " " +
         std::to_string(distance) + (canvas ? "" : " without canvas"));
    return true;
  }
  void onFocusLost(Canvas* canvas) override { note(canvas ? "focus lost" : "focus lost, no canvas"); }
  bool onRemoved(EditorFrame*) override {
    note("removed");
    return true;
  }
  bool onAttached(EditorFrame*) override {
    note("attached");
    return true;
  }

  void note(const std::string& what) {
    if (log) log->push_back(name + " " + what);
  }

  std::string name;
  std::vector<std::string>* log;
  bool takesDrops = false;
  std::vector<std::string> dropped;
  int32_t dropKind = -1;
  int32_t dropCount = 0;
};
