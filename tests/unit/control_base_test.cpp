// Views and controls: dirty state, reference counting, clamping and the
// background bitmap's references.
#include "host/gui_editor_base.h"
#include "tests/support/probe_effect.h"
#include "widgets/control_base.h"
#include "widgets/editor_frame.h"
#include "widgets/resource_bitmap.h"
#include "widgets/view_base.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// A control whose drawing only ends the way every control's does.
class DrawnControl : public ControlBase {
 public:
  // The flag belongs to the test, so it can still be read after release() has destroyed the
  // control; a null flag means nobody asks.
  explicit DrawnControl(ResourceBitmap* background = nullptr, bool* destroyed = nullptr)
      : ControlBase(Rect(1, 2, 30, 40), nullptr, 7, background), destroyedFlag(destroyed) {}
  ~DrawnControl() override {
    if (destroyedFlag) *destroyedFlag = true;
  }
  // The count shows how often a redraw got this far. The dirty state is cleared here because the
  // tests expect isDirty() to be false once redrawIfDirty() returns.
  void draw(Canvas*) override {
    ++draws;
    setDirty(false);
  }
  int draws = 0;
  bool* destroyedFlag;
};

// A number that is not among the module's bitmap resources.
constexpr int32_t missingResource = 4321;
}  // namespace

// The count of draws goes 1 for the new control, 2 for the value 0.25, 3 for the new bounds and 4
// for NaN; the calls in between must add nothing.
TEST(ControlBase, RedrawsOnlyWhenItsValueDiffersFromTheOneShown) {
  DrawnControl c;
  EXPECT_TRUE(c.isDirty());
  EXPECT_EQ(c.getOldValue(), 1.0f);
  c.redrawIfDirty(nullptr);
  EXPECT_EQ(c.draws, 1);
  EXPECT_FALSE(c.isDirty());
  // Right after the first draw 0 is no change, although getOldValue() was 1 before it: the draw
  // made the current value the one shown.
  c.setValue(0.0f);
  c.redrawIfDirty(nullptr);
  EXPECT_EQ(c.draws, 1);
  c.setValue(0.25f);
  EXPECT_TRUE(c.isDirty());
  c.redrawIfDirty(nullptr);
  EXPECT_EQ(c.draws, 2);
  EXPECT_EQ(c.getOldValue(), 0.25f);
  c.setBounds(Rect(0, 0, 5, 5));
  EXPECT_TRUE(c.isDirty());
  // A host's NaN is drawn once, not at every idle pass.
  c.redrawIfDirty(nullptr);
  // NaN is unequal even to itself, so a plain comparison of the value with the one shown would
  // stay true and draw again at both calls.
  c.setValue(NAN);
  c.redrawIfDirty(nullptr);
  c.redrawIfDirty(nullptr);
  EXPECT_EQ(c.draws, 4);
  EXPECT_FALSE(c.isDirty());
  // Going from NaN back to a number has to count as a change again.
  c.setValue(0.5f);
  EXPECT_TRUE(c.isDirty());
}

// The mark must work whatever number the control holds, including 1, the old value of a new
// control, and both zeros, which compare equal. Two draws are expected: one for the new control
// and one for the mark, with the last call adding none.
TEST(ControlBase, MarkedDirtyItIsDrawnOnceWhateverItsValue) {
  for (float value : {0.5f, -1.0f, 0.0f, -0.0f, 1.0f}) {
    DrawnControl control;
    control.setValue(value);
    control.redrawIfDirty(nullptr);
    ASSERT_FALSE(control.isDirty()) << value;
    control.setDirty(true);
    EXPECT_TRUE(control.isDirty()) << value;
    control.redrawIfDirty(nullptr);
    control.redrawIfDirty(nullptr);
    EXPECT_EQ(control.draws, 2) << value;
    EXPECT_FALSE(control.isDirty()) << value;
  }
}

TEST(ControlBase, ClampValue) {
  const struct {
    float min, max, value, clamped;
  } cases[] = {
      {0.0f, 1.0f, 1.5f, 1.0f}, {0.0f, 1.0f, -0.2f, 0.0f}, {0.0f, 1.0f, 0.5f, 0.5f},
      {0.2f, 0.8f, 0.1f, 0.2f}, {0.0f, 1.0f, INFINITY, 1.0f}, {0.0f, 1.0f, -INFINITY, 0.0f},
  };
  for (const auto& c : cases) {
    // A new control for each case keeps the limits of one row out of the next.
    DrawnControl control;
    control.setMin(c.min);
    control.setMax(c.max);
    control.setValue(c.value);
    control.clampValue();
    EXPECT_EQ(control.getValue(), c.clamped) << c.value;
  }
  // NaN is neither below the minimum nor above the maximum, so clamping leaves it, and isnan() has
  // to check it since NaN equals nothing.
  DrawnControl control;
  control.setValue(NAN);
  control.clampValue();
  EXPECT_TRUE(std::isnan(control.getValue()));
}

TEST(ViewBase, PlainViewDefaults) {
  Rect r(3, 4, 10, 12);
  ViewBase* v = new ViewBase(r);
  Point p(5, 5);
  void* items[1] = {nullptr};
  EXPECT_FALSE(v->onDrop(items, 1, 0, p));
  EXPECT_FALSE(v->onWheel(nullptr, p, 1.0f));
  EXPECT_TRUE(v->isDirty());
  // The mouse area is kept apart from the bounds: moving the view takes its left edge from 3 to 20
  // while the area stays at 3.
  v->setBounds(Rect(20, 20, 30, 30));
  Rect area;
  v->getMouseArea(area);
  EXPECT_EQ(area.left, 3);
  EXPECT_EQ(area.bottom, 12);
  EXPECT_EQ(v->bounds.left, 20);
  v->release();
}

TEST(ViewBase, ReleaseDestroysAtZeroAndNeverBelow) {
  bool destroyed = false;
  DrawnControl* c = new DrawnControl(nullptr, &destroyed);
  c->retain();
  c->release();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(c->getReferenceCount(), 1);
  c->release();
  EXPECT_TRUE(destroyed);

  DrawnControl kept;
  // With the count already 0, release() must neither reach -1 nor delete the object, which is on
  // the stack here.
  kept.referenceCount = 0;
  kept.release();
  EXPECT_EQ(kept.getReferenceCount(), 0);
}

TEST(ControlBase, HoldsOneReferenceToItsBackground) {
  ResourceBitmap* first = new ResourceBitmap(missingResource);
  ResourceBitmap* second = new ResourceBitmap(missingResource);
  {
    DrawnControl c(first);
    EXPECT_EQ(first->referenceCount, 2);
    c.setBackground(second);
    EXPECT_EQ(first->referenceCount, 1);
    EXPECT_EQ(second->referenceCount, 2);
    second->release();        // the control holds the only reference now
    // Releasing the old background before retaining the new one would take this count from 1 to 0
    // and destroy the bitmap being set.
    c.setBackground(second);  // set again: it must survive
    EXPECT_EQ(second->referenceCount, 1);
    // Gives the test its own reference back, so that clearing the background goes from 2 to 1 and
    // the bitmap can still be read.
    second->retain();
    c.setBackground(nullptr);
    EXPECT_EQ(second->referenceCount, 1);
    EXPECT_EQ(c.getBackground(), nullptr);
    // Leaves a background in place for the destructor, which must give its reference back at the
    // end of the block.
    c.setBackground(first);
  }
  EXPECT_EQ(first->referenceCount, 1);
  first->release();
  second->release();
}

namespace {
class TrackingEditor : public GuiEditorBase {
 public:
  explicit TrackingEditor(EffectBaseEx* owner) : GuiEditorBase(owner) {}
  void idleWhileTracking() override { ++passes; }
  int passes = 0;
};
}  // namespace

// The call passes from the control to its frame and on to the frame's editor. Either link may be
// missing, and then nothing is counted.
TEST(ControlBase, IdlesThroughItsFramesEditorWhileTracking) {
  ProbeEffect effect;
  TrackingEditor* editor = new TrackingEditor(&effect);  // owned by the effect
  Rect bounds(0, 0, 100, 100);
  EditorFrame* withEditor = new EditorFrame(bounds, nullptr, editor);
  EditorFrame* withoutEditor = new EditorFrame(bounds, nullptr, nullptr);
  DrawnControl c;
  c.idleWhileTracking();  // no frame
  c.setFrame(withoutEditor);
  c.idleWhileTracking();
  EXPECT_EQ(editor->passes, 0);
  c.setFrame(withEditor);
  c.idleWhileTracking();
  c.idleWhileTracking();
  EXPECT_EQ(editor->passes, 2);
  withEditor->release();
  withoutEditor->release();
}
