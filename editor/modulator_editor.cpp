#include "editor/modulator_editor.h"

#include "editor/editor_layout.h"
#include "editor/value_conversions.h"
#include "editor/wave_display.h"
#include "effect/modulator_effect.h"
#include "effect/note_divisions.h"
#include "effect/parameters.h"
#include "widgets/dot_ring_knob.h"
#include "widgets/editor_frame.h"
#include "widgets/popup_menu_control.h"
#include "widgets/resource_bitmap.h"
#include "widgets/text_splash_view.h"
#include "widgets/toggle_button.h"
#include "widgets/value_entry.h"
#include "widgets/vertical_fader.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {
using namespace editorLayout;

const char versionText[] = TREMBIX_VERSION;  // the project's version, set by the build
constexpr int32_t fieldFont = 6;
constexpr float speedWheelStep = 0.0555556f;  // 1/18

// trunc(4 * v) toward zero, for a value that may be anything; one that has
// no such integer (not a number, or far out) gives -1, which no button is.
int32_t shapeIndexOf(float waveForm) {
  double k = 4.0 * static_cast<double>(waveForm);
  if (!(k > -2147483648.0 && k < 2147483648.0)) return -1;
  return static_cast<int32_t>(k);
}

// trunc(17 * v + 0.5) for the note menu; values without a note give an
// index the menu cannot select, which it ignores.
int32_t menuNoteIndexOf(float speed) {
  double x = 17.0 * static_cast<double>(speed) + 0.5;
  if (!(x > -2147483648.0 && x < 2147483648.0)) return -1;
  return static_cast<int32_t>(x);
}

ValueEntry* makeField(const Place& place, ValueListener* listener) {
  ValueEntry* field = new ValueEntry(place.rect, listener, place.tag, nullptr, nullptr, 0);
  field->setFont(fieldFont);
  field->setFontColor(ColorWhite);
  field->setBackColor(ColorBlack);
  return field;
}
}  // namespace

EditorBase* createModulatorEditor(ModulatorEffect* effect) { return new (std::nothrow) ModulatorEditor(effect); }

ModulatorEditor::ModulatorEditor(ModulatorEffect* owner)
    : GuiEditorBase(owner),
      shapeCurves{},
      speedKnob(nullptr),
      depthKnob(nullptr),
      noteMenu(nullptr),
      mixFader(nullptr),
      inputFader(nullptr),
      outputFader(nullptr),
      speedField(nullptr),
      depthField(nullptr),
      mixField(nullptr),
      inputField(nullptr),
      outputField(nullptr),
      shapeButtons{},
      monoStereoButton(nullptr),
      syncButton(nullptr),
      waveDisplay(nullptr) {
  rect.top = 0;
  rect.left = 0;
  rect.bottom = editorHeight;
  rect.right = editorWidth;
}

ModulatorEditor::~ModulatorEditor() {
  // A host may close the effect while the editor is still open.
  if (frame) close();
}

EditorFrame* ModulatorEditor::getEditorFrame() const { return static_cast<EditorFrame*>(frame); }

ControlBase* ModulatorEditor::getControl(int32_t tag) const {
  if (tag >= TAG_SHAPE_FIRST && tag <= TAG_SHAPE_LAST) return shapeButtons[tag - TAG_SHAPE_FIRST];
  switch (tag) {
    case PARAM_DEPTH: return depthKnob;
    case PARAM_SYNC: return syncButton;
    case PARAM_SPEED: return speedKnob;
    case PARAM_INPUT_LEVEL: return inputFader;
    case PARAM_OUTPUT_LEVEL: return outputFader;
    case PARAM_MIX_LEVEL: return mixFader;
    case PARAM_MONO_STEREO: return monoStereoButton;
    case fieldTag(PARAM_DEPTH): return depthField;
    case fieldTag(PARAM_SPEED): return speedField;
    case fieldTag(PARAM_INPUT_LEVEL): return inputField;
    case fieldTag(PARAM_OUTPUT_LEVEL): return outputField;
    case fieldTag(PARAM_MIX_LEVEL): return mixField;
    case TAG_NOTE_MENU: return noteMenu;
    case TAG_WAVE_DISPLAY: return waveDisplay;
    default: return nullptr;
  }
}

void ModulatorEditor::createCurves() {
  const double pi = 3.14159265358979323846;
  for (int32_t s = 0; s < shapeCount; ++s) shapeCurves[s] = new float[curvePoints];
  for (int32_t i = 0; i < curvePoints; ++i) {
    shapeCurves[0][i] = static_cast<float>(std::sin(i * (2.0 * pi / curvePoints)));
    shapeCurves[1][i] = i <= 92 ? 1.0f : -1.0f;
    shapeCurves[2][i] = static_cast<float>(i * (2.0 / curvePoints) - 1.0);
    shapeCurves[3][i] = static_cast<float>(1.0 - i * (2.0 / curvePoints));
  }
  for (int32_t i = 0; i <= 93; ++i)
    shapeCurves[4][i] = static_cast<float>(i <= 45 ? i * (2.0 / 93) : 2.0 - i * (2.0 / 93));
  for (int32_t i = 94; i < curvePoints; ++i) shapeCurves[4][i] = -shapeCurves[4][curvePoints - i];
}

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
    ResourceBitmap* picture = new ResourceBitmap(BITMAP_FIRST_SHAPE + s);
    shapeButtons[s] = new ToggleButton(editorLayout::shapeButtons[s].rect, this, editorLayout::shapeButtons[s].tag,
                                       picture);
    picture->release();
    editorFrame->addView(shapeButtons[s]);
  }

  ResourceBitmap* dot = new ResourceBitmap(BITMAP_KNOB_DOT);
  const Color firstDot{50, 50, 255, 0}, lastDot{50, 255, 50, 0};
  depthKnob = new DotRingKnob(editorLayout::depthKnob.rect, this, editorLayout::depthKnob.tag, background, dot,
                              Point(0, 0), firstDot, lastDot, 12);
  editorFrame->addView(depthKnob);
  depthField = makeField(editorLayout::depthField, this);
  editorFrame->addView(depthField);

  speedKnob = new DotRingKnob(editorLayout::speedKnob.rect, this, editorLayout::speedKnob.tag, background, dot,
                              Point(0, 0), firstDot, lastDot, 12);
  speedKnob->setWheelStep(speedWheelStep);
  dot->release();
  background->release();  // the frame, the wave display and both knobs hold theirs
  editorFrame->addView(speedKnob);
  speedField = makeField(editorLayout::speedField, this);
  editorFrame->addView(speedField);

  noteMenu = new PopupMenuControl(editorLayout::noteMenu.rect, this, editorLayout::noteMenu.tag, nullptr, nullptr,
                                  0);
  noteMenu->setStyle(StyleNoDraw | MenuOpensAtTop | MenuChecksCurrent);
  for (int32_t n = 0; n < noteDivisionCount; ++n) {
    if (n == 6 || n == 12) noteMenu->addEntry("-", -1);
    noteMenu->addEntry(noteDivisions[n].name, -1);
  }

  ResourceBitmap* track = new ResourceBitmap(BITMAP_FADER_TRACK);
  ResourceBitmap* handle = new ResourceBitmap(BITMAP_FADER_HANDLE);
  struct FaderPlace {
    VerticalFader** fader;
    ValueEntry** field;
    Place faderPlace;
    Place fieldPlace;
  } const places[] = {
      {&outputFader, &outputField, editorLayout::outputFader, editorLayout::outputField},
      {&inputFader, &inputField, editorLayout::inputFader, editorLayout::inputField},
      {&mixFader, &mixField, editorLayout::mixFader, editorLayout::mixField},
  };
  for (const FaderPlace& place : places) {
    const Rect& r = place.faderPlace.rect;
    *place.fader = new VerticalFader(r, this, place.faderPlace.tag, handleTopmost(r), r.bottom - handle->height,
                                     handle, track, Point(0, 0), FaderDragsValueUp);
    editorFrame->addView(*place.fader);
    *place.field = makeField(place.fieldPlace, this);
    editorFrame->addView(*place.field);
  }
  track->release();
  handle->release();

  ResourceBitmap* monoStereo = new ResourceBitmap(BITMAP_MONO_STEREO);
  monoStereoButton =
      new ToggleButton(editorLayout::monoStereoButton.rect, this, editorLayout::monoStereoButton.tag, monoStereo);
  monoStereo->release();
  editorFrame->addView(monoStereoButton);
  ResourceBitmap* syncPicture = new ResourceBitmap(BITMAP_SYNC);
  syncButton = new ToggleButton(editorLayout::syncButton.rect, this, editorLayout::syncButton.tag, syncPicture);
  syncPicture->release();
  editorFrame->addView(syncButton);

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
  if (editorFrame && noteMenu) {
    editorFrame->removeView(noteMenu, false);
    noteMenu->release();
  }
  delete editorFrame;
  frame = nullptr;
  speedKnob = depthKnob = nullptr;
  noteMenu = nullptr;
  mixFader = inputFader = outputFader = nullptr;
  speedField = depthField = mixField = inputField = outputField = nullptr;
  for (ToggleButton*& button : shapeButtons) button = nullptr;
  monoStereoButton = syncButton = nullptr;
  waveDisplay = nullptr;
}

void ModulatorEditor::idle() { GuiEditorBase::idle(); }

void ModulatorEditor::refreshAllControls() {
  if (!frame || !noteMenu) return;
  static const int32_t order[] = {PARAM_WAVEFORM,    PARAM_MONO_STEREO,  PARAM_SYNC,
                                  PARAM_DEPTH,       PARAM_SPEED,        PARAM_INPUT_LEVEL,
                                  PARAM_OUTPUT_LEVEL, PARAM_MIX_LEVEL};
  for (int32_t index : order) parameterChanged(index, effect->getParameter(index));
}

float ModulatorEditor::parseField(int32_t tag) {
  char text[256];
  switch (tag) {
    case fieldTag(PARAM_DEPTH): depthField->getText(text); return parsePercent(text);
    case fieldTag(PARAM_SPEED):
      speedField->getText(text);
      return syncButton->getValue() > 0.5f ? parseNote(text) : parseHertz(text);
    case fieldTag(PARAM_INPUT_LEVEL): inputField->getText(text); return parsePercent(text);
    case fieldTag(PARAM_OUTPUT_LEVEL): outputField->getText(text); return parsePercent(text);
    case fieldTag(PARAM_MIX_LEVEL): mixField->getText(text); return parsePercent(text);
    default: return 0.0f;
  }
}

void ModulatorEditor::valueChanged(Canvas*, ControlBase* control) {
  if (!control || !frame || !noteMenu) return;
  const int32_t tag = control->getTag();
  const float v = control->getValue();
  if (tag >= TAG_SHAPE_FIRST && tag <= TAG_SHAPE_LAST) {
    if (v > 0.5f)
      effect->setParameterAndNotify(PARAM_WAVEFORM, (tag - TAG_SHAPE_FIRST) * 0.25f);
    else
      control->setValue(1.0f);  // the lit button stays lit
    return;
  }
  switch (tag) {
    case PARAM_DEPTH:
      waveDisplay->setCurveScale(depthKnob->getValue());
      effect->setParameterAndNotify(PARAM_DEPTH, v);
      return;
    case TAG_NOTE_MENU: {
      int32_t n = noteMenu->getCurrentEntry(nullptr, false);
      effect->setParameterAndNotify(PARAM_SPEED, static_cast<float>(n * static_cast<double>(noteSpeedStep)));
      return;
    }
    case TAG_WAVE_DISPLAY: {
      float y = waveDisplay->getYValue();
      effect->setParameterAndNotify(PARAM_DEPTH, y);
      waveDisplay->setCurveScale(y);
      return;
    }
    case fieldTag(PARAM_DEPTH):
    case fieldTag(PARAM_SPEED):
    case fieldTag(PARAM_INPUT_LEVEL):
    case fieldTag(PARAM_OUTPUT_LEVEL):
    case fieldTag(PARAM_MIX_LEVEL):
      effect->setParameterAndNotify(tag - TAG_FIELD_OFFSET, parseField(tag));
      return;
    case PARAM_SYNC:
    case PARAM_SPEED:
    case PARAM_INPUT_LEVEL:
    case PARAM_OUTPUT_LEVEL:
    case PARAM_MIX_LEVEL:
    case PARAM_MONO_STEREO: effect->setParameterAndNotify(tag, v); return;
    default: return;
  }
}

void ModulatorEditor::parameterChanged(int32_t index, float v) {
  EditorFrame* editorFrame = getEditorFrame();
  if (!editorFrame || !noteMenu) return;
  switch (index) {
    case PARAM_WAVEFORM: {
      int32_t c = shapeIndexOf(v);
      for (int32_t i = 0; i < shapeCount; ++i) shapeButtons[i]->setValue(c == i ? 1.0f : 0.0f);
      waveDisplay->setCurve(0, shapeCurves[c >= 0 && c <= 3 ? c : 4], curvePoints);
      break;
    }
    case PARAM_DEPTH:
      depthKnob->setValue(v);
      depthField->setText(formatPercent(v));
      waveDisplay->setCurveScale(depthKnob->getValue());
      break;
    case PARAM_SYNC:
      syncButton->setValue(v > 0.5f ? 1.0f : 0.0f);
      parameterChanged(PARAM_SPEED, speedKnob->getValue());
      if (v > 0.5f) {
        if (!editorFrame->containsView(noteMenu)) editorFrame->addView(noteMenu);
      } else {
        editorFrame->removeView(noteMenu, false);
      }
      break;
    case PARAM_SPEED:
      speedKnob->setValue(v);
      noteMenu->setCurrentEntry(menuNoteIndexOf(v), false);
      speedField->setText(syncButton->getValue() > 0.5f ? formatNote(v) : formatHertz(v));
      break;
    case PARAM_INPUT_LEVEL:
      inputFader->setValue(v);
      inputField->setText(formatPercent(v));
      break;
    case PARAM_OUTPUT_LEVEL:
      outputFader->setValue(v);
      outputField->setText(formatPercent(v));
      break;
    case PARAM_MIX_LEVEL:
      mixFader->setValue(v);
      mixField->setText(formatPercent(v));
      break;
    case PARAM_MONO_STEREO: monoStereoButton->setValue(v > 0.5f ? 1.0f : 0.0f); break;
    case fieldTag(PARAM_DEPTH):
    case fieldTag(PARAM_SPEED):
    case fieldTag(PARAM_INPUT_LEVEL):
    case fieldTag(PARAM_OUTPUT_LEVEL):
    case fieldTag(PARAM_MIX_LEVEL):
      parameterChanged(index - TAG_FIELD_OFFSET, parseField(index));
      break;
    default: break;
  }
  requestUpdate();
}
