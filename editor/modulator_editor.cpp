#include "editor/modulator_editor.h"

#include "editor/editor_layout.h"
#include "editor/value_conversions.h"
#include "editor/wave_display.h"
#include "effect/modulator_effect.h"
#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "effect/shapes.h"
#include "widgets/dot_ring_knob.h"
#include "widgets/editor_frame.h"
#include "widgets/popup_menu_control.h"
#include "widgets/resource_bitmap.h"
#include "widgets/text_splash_view.h"
#include "widgets/toggle_button.h"
#include "widgets/value_entry.h"
#include "widgets/vertical_fader.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace {
using namespace editorLayout;

const char versionText[] = TREMBIX_VERSION;  // the project's version, set by the build
constexpr int32_t fieldFont = 6;
// A wheel notch moves Speed by 1/18, a little less than the note step 1/17:
// 17/18 < 1, so from any value a notch moves the note by one at the most and
// never skips one, and from a note's own value (17/18 + 1/2 >= 1) it reaches
// the next.
constexpr float speedWheelStep = 0.0555556f;
static_assert(speedWheelStep < noteSpeedStep, "a wheel notch must not skip a note");

ValueEntry* makeField(const Place& place, ValueListener* listener) {
  ValueEntry* field = new ValueEntry(place.rect, listener, place.tag, nullptr, nullptr, 0);
  field->setFont(fieldFont);
  field->setFontColor(ColorWhite);
  field->setBackColor(ColorBlack);
  return field;
}
}  // namespace

// Gives null instead of throwing when there is no memory for the editor object itself.
EditorBase* createModulatorEditor(ModulatorEffect* effect) { return new (std::nothrow) ModulatorEditor(effect); }

ModulatorEditor::ModulatorEditor(ModulatorEffect* owner)
    : GuiEditorBase(owner),
      modulatorEffect(owner),
      shapeCurves{},
      controls{},
      fields{},
      shapeButtons{},
      noteMenu(nullptr),
      waveDisplay(nullptr),
      ownChange{false, 0, 0.0f} {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = editorHeight;
  rect.right = editorWidth;
}

ModulatorEditor::~ModulatorEditor() {
  // A host may close the effect while the editor is still open.
  if (frame) close();
}

// open stores an EditorFrame in frame, which is what makes the unchecked cast valid; null stays
// null.
EditorFrame* ModulatorEditor::getEditorFrame() const { return static_cast<EditorFrame*>(frame); }

// Null also comes back for a parameter without a control or field of its own, such as WaveForm,
// and for the splash, which is not kept in a member.
ControlBase* ModulatorEditor::getControl(int32_t tag) const {
  if (tag >= TAG_SHAPE_FIRST && tag <= TAG_SHAPE_LAST) return shapeButtons[tag - TAG_SHAPE_FIRST];
  if (tag >= 0 && tag < modulatorParameterCount) return controls[tag];
  if (tag >= fieldTag(0) && tag < fieldTag(modulatorParameterCount)) return fields[tag - TAG_FIELD_OFFSET];
  if (tag == TAG_NOTE_MENU) return noteMenu;
  if (tag == TAG_WAVE_DISPLAY) return waveDisplay;
  return nullptr;
}

// Overwrites the pointers without freeing what they held, so it may run only on a new editor or
// after freeCurves. open sees to that by closing first.
void ModulatorEditor::createCurves() {
  for (int32_t s = 0; s < shapeCount; ++s) {
    shapeCurves[s] = new float[curvePoints];
    for (int32_t i = 0; i < curvePoints; ++i) shapeCurves[s][i] = shapes[s].displayPoint(i, curvePoints);
  }
}

// Setting each pointer to null lets this run twice, or on an editor that was never opened.
void ModulatorEditor::freeCurves() {
  for (float*& curve : shapeCurves) {
    delete[] curve;
    curve = nullptr;
  }
}

int32_t ModulatorEditor::open(void* parent) {
  // Opened again without a close: the old window goes, the new parent gets
  // everything anew.
  if (frame) close();
  GuiEditorBase::open(parent);
  // Every control is set from the effect's values below, whatever other
  // threads changed before.
  if (modulatorEffect) modulatorEffect->clearEditorMarks();
  createCurves();

  ResourceBitmap* background = new ResourceBitmap(BITMAP_BACKGROUND);
  Rect frameRect(0, 0, background->width, background->height);
  EditorFrame* editorFrame = new EditorFrame(frameRect, parent, this);
  if (parent && !editorFrame->getWindow()) {
    // The host's window took no child (it is no window, or is gone): the
    // host hears so and shows its own controls, not an empty box.
    delete editorFrame;
    background->release();
    freeCurves();
    return 0;
  }
  frame = editorFrame;
  editorFrame->setBackground(background);

  Rect displayRect = editorLayout::waveDisplay.rect;
  waveDisplay = new WaveDisplay(displayRect, this, editorLayout::waveDisplay.tag, background,
                                WaveDisplay::DrawCurveA | WaveDisplay::DrawCentreLine);
  waveDisplay->setEditTags(PARAM_DEPTH, -1);
  editorFrame->addView(waveDisplay);

  for (int32_t s = 0; s < shapeCount; ++s) {
    ResourceBitmap* picture = new ResourceBitmap(shapes[s].bitmap);
    shapeButtons[s] = new ToggleButton(editorLayout::shapeButtons[s].rect, this, editorLayout::shapeButtons[s].tag,
                                       picture);
    picture->release();
    editorFrame->addView(shapeButtons[s]);
  }

  // Each control and field goes into the frame as it is made, so the order
  // of these lines is the order in which they lie on top of each other.
  auto addField = [&](const Place& place) {
    ValueEntry* field = makeField(place, this);
    fields[place.tag - TAG_FIELD_OFFSET] = field;
    editorFrame->addView(field);
  };

  ResourceBitmap* dot = new ResourceBitmap(BITMAP_KNOB_DOT);
  const Color firstDot{50, 50, 255, 0}, lastDot{50, 255, 50, 0};
  auto makeKnob = [&](const Place& place) {
    return new DotRingKnob(place.rect, this, place.tag, background, dot, Point(0, 0), firstDot, lastDot, 12);
  };
  controls[PARAM_DEPTH] = makeKnob(editorLayout::depthKnob);
  editorFrame->addView(controls[PARAM_DEPTH]);
  addField(editorLayout::depthField);

  DotRingKnob* speedKnob = makeKnob(editorLayout::speedKnob);
  speedKnob->setWheelStep(speedWheelStep);
  controls[PARAM_SPEED] = speedKnob;
  dot->release();
  background->release();  // the frame, the wave display and both knobs hold theirs
  editorFrame->addView(speedKnob);
  addField(editorLayout::speedField);

  noteMenu = new PopupMenuControl(editorLayout::noteMenu.rect, this, editorLayout::noteMenu.tag, nullptr, nullptr,
                                  0);
  noteMenu->setStyle(StyleNoDraw | MenuOpensAtTop | MenuChecksCurrent);
  for (int32_t n = 0; n < noteDivisionCount; ++n) {
    if (n > 0 && n % noteGroupSize == 0) noteMenu->addEntry("-", -1);
    noteMenu->addEntry(noteDivisions[n].name, -1);
  }

  ResourceBitmap* track = new ResourceBitmap(BITMAP_FADER_TRACK);
  ResourceBitmap* handle = new ResourceBitmap(BITMAP_FADER_HANDLE);
  for (const auto& level : {std::make_pair(&editorLayout::outputFader, &editorLayout::outputField),
                            std::make_pair(&editorLayout::inputFader, &editorLayout::inputField),
                            std::make_pair(&editorLayout::mixFader, &editorLayout::mixField)}) {
    const Place& fader = *level.first;
    const Rect& r = fader.rect;
    controls[fader.tag] = new VerticalFader(r, this, fader.tag, handleTopmost(r), r.bottom - handle->height, handle,
                                            track, Point(0, 0), FaderDragsValueUp);
    editorFrame->addView(controls[fader.tag]);
    addField(*level.second);
  }
  track->release();
  handle->release();

  for (const auto& button : {std::make_pair(&editorLayout::monoStereoButton, BITMAP_MONO_STEREO),
                             std::make_pair(&editorLayout::syncButton, BITMAP_SYNC)}) {
    ResourceBitmap* picture = new ResourceBitmap(button.second);
    controls[button.first->tag] = new ToggleButton(button.first->rect, this, button.first->tag, picture);
    picture->release();
    editorFrame->addView(controls[button.first->tag]);
  }

  ResourceBitmap* splashPicture = new ResourceBitmap(BITMAP_SPLASH);
  char splashText[32];
  std::snprintf(splashText, sizeof splashText, "Version %s", versionText);
  TextSplashView* splash = new TextSplashView(editorLayout::splash.rect, this, editorLayout::splash.tag,
                                              splashPicture, splashShownRect, Point(0, 0), splashTextOrigin,
                                              splashText);
  splash->textColor = ColorWhite;
  splashPicture->release();
  editorFrame->addView(splash);

  refreshAllControls();
  return 1;
}

void ModulatorEditor::close() {
  EditorFrame* editorFrame = getEditorFrame();
  // A field still being typed into takes its text now, while every control
  // it may move (the Speed field moves the note menu) still exists.
  if (editorFrame) {
    if (ViewBase* focused = editorFrame->getFocusView()) {
      focused->onFocusLost(nullptr);
      editorFrame->setFocusView(nullptr);
    }
  }
  freeCurves();
  // The note menu is in the frame only while Sync is on, so deleting the frame cannot be relied on
  // to free it. It is taken out first and the editor's own reference released.
  if (editorFrame && noteMenu) {
    editorFrame->removeView(noteMenu, false);
    noteMenu->release();
  }
  delete editorFrame;
  frame = nullptr;
  for (ControlBase*& control : controls) control = nullptr;
  for (ValueEntry*& field : fields) field = nullptr;
  for (ToggleButton*& button : shapeButtons) button = nullptr;
  noteMenu = nullptr;
  waveDisplay = nullptr;
}

void ModulatorEditor::idle() {
  // As the base's idle, nothing while the host's idle runs inside a drag.
  if (!inIdle) showMarkedChanges();
  GuiEditorBase::idle();
}

void ModulatorEditor::showMarkedChanges() {
  if (!frame || !noteMenu || !modulatorEffect) return;
  for (int32_t index : editorRefreshOrder)
    if (modulatorEffect->takeEditorMark(index)) parameterChanged(index, effect->getParameter(index));
}

void ModulatorEditor::refreshAllControls() {
  if (!frame || !noteMenu) return;
  for (int32_t index : editorRefreshOrder) parameterChanged(index, effect->getParameter(index));
}

// Reads the button, not the effect, so the button must be moved before a Speed text is written or
// parsed for a new mode.
bool ModulatorEditor::isSyncOn() const { return isSwitchOn(controls[PARAM_SYNC]->getValue()); }

// Speed's field takes a note while Sync is on and hertz otherwise; the
// other fields take percentages.
const char* ModulatorEditor::fieldText(const ParameterInfo& parameter, float value) const {
  if (parameter.kind != ValueKind::Speed) return formatPercent(value);
  return isSyncOn() ? formatNote(value) : formatHertz(value);
}

// The reverse of fieldText, choosing by the same mode. Text without a number reads as 0 and 150 in
// a percent field as 1; with Sync on, Speed takes only an exact note name, and anything else gives
// 0.
float ModulatorEditor::parseField(int32_t parameter) {
  char text[256];
  fields[parameter]->getText(text);
  if (parameterTable[parameter].kind != ValueKind::Speed) return parsePercent(text);
  return isSyncOn() ? parseNote(text) : parseHertz(text);
}

void ModulatorEditor::sendParameter(int32_t index, float value) {
  showParameter(index, value);
  // Set after the controls have moved and before the effect is told, so that the echo finds it.
  ownChange = OwnChange{true, index, value};
  effect->setParameterAndNotify(index, value);
  // If no echo came, a leftover mark would swallow a later change from the host to the same value.
  ownChange.pending = false;
}

void ModulatorEditor::valueChanged(Canvas*, ControlBase* control) {
  if (!control || !frame || !noteMenu) return;
  const int32_t tag = control->getTag();
  const float v = control->getValue();
  if (tag >= TAG_SHAPE_FIRST && tag <= TAG_SHAPE_LAST) {
    // A click on an unlit button sends its shape, and showParameter then puts the others out. A
    // click on the lit one would switch it off and leave no shape chosen, so it is set back.
    if (isSwitchOn(v))
      sendParameter(PARAM_WAVEFORM, waveFormOf(tag - TAG_SHAPE_FIRST));
    else
      control->setValue(1.0f);  // the lit button stays lit
    return;
  }
  if (tag == TAG_NOTE_MENU) {
    sendParameter(PARAM_SPEED, speedOfNote(noteMenu->getCurrentEntry(nullptr, false)));
  } else if (tag == TAG_WAVE_DISPLAY) {
    sendParameter(PARAM_DEPTH, waveDisplay->getYValue());
  } else if (tag >= fieldTag(0) && tag < fieldTag(modulatorParameterCount)) {
    // sendParameter also rewrites the typed text in the field's own format: 33.7 in a percent
    // field sends 0.337 and then shows as 34%. The null check is needed because parseField uses
    // the field unchecked.
    if (fields[tag - TAG_FIELD_OFFSET]) sendParameter(tag - TAG_FIELD_OFFSET, parseField(tag - TAG_FIELD_OFFSET));
  } else if (tag >= 0 && tag < modulatorParameterCount && controls[tag]) {
    sendParameter(tag, v);
  }
}

void ModulatorEditor::parameterChanged(int32_t index, float v) {
  if (!getEditorFrame() || !noteMenu) return;
  // Comparing bits lets a NaN match its own echo, which == would not. If the effect reports a
  // different value from the one sent, the test fails and that value is shown.
  if (ownChange.pending && index == ownChange.index &&
      std::memcmp(&v, &ownChange.value, sizeof v) == 0) {
    // What sendParameter showed already.
    ownChange.pending = false;
    return;
  }
  // For a field's tag the value passed in is ignored: the field's text is parsed and shown on the
  // controls, and the effect is not told.
  if (index >= fieldTag(0) && index < fieldTag(modulatorParameterCount) && fields[index - TAG_FIELD_OFFSET]) {
    showParameter(index - TAG_FIELD_OFFSET, parseField(index - TAG_FIELD_OFFSET));
    return;
  }
  showParameter(index, v);
}

void ModulatorEditor::showParameter(int32_t index, float v) {
  const ParameterInfo* parameter = parameterInfo(index);
  if (!parameter) {
    requestUpdate();
    return;
  }
  ControlBase* control = controls[index];
  // What a control shows follows from the kind of value: the shape buttons
  // light as a group, a switch's button is on or off, and a knob or fader
  // takes the value as it is.
  switch (parameter->kind) {
    case ValueKind::Shape: {
      const int32_t step = waveFormStepOf(v);
      for (int32_t i = 0; i < shapeCount; ++i) shapeButtons[i]->setValue(step == i ? 1.0f : 0.0f);
      waveDisplay->setCurve(0, shapeCurves[shapeIndexOf(v)], curvePoints);
      break;
    }
    case ValueKind::Percent:
    case ValueKind::Speed: control->setValue(v); break;
    case ValueKind::Switch: control->setValue(isSwitchOn(v) ? 1.0f : 0.0f); break;
  }
  if (index == PARAM_SPEED) noteMenu->setCurrentEntry(noteStepOf(v), false);
  if (fields[index]) fields[index]->setText(fieldText(*parameter, v));
  if (index == PARAM_DEPTH) waveDisplay->setCurveScale(control->getValue());
  if (index == PARAM_SYNC) {
    // The Speed text follows the new mode, and the note menu covers the
    // Speed field while Sync is on.
    showParameter(PARAM_SPEED, controls[PARAM_SPEED]->getValue());
    EditorFrame* editorFrame = getEditorFrame();
    if (isSwitchOn(v)) {
      if (!editorFrame->containsView(noteMenu)) editorFrame->addView(noteMenu);
    } else {
      editorFrame->removeView(noteMenu, false);
    }
  }
  requestUpdate();
}
