#pragma once
// A small editor holding one control of each kind, opened through the delegate as a host does.
// Its images are fixture strips written into a bundle of its own; the window is 400 × 200.

#include "EditorTestSupport.h"
#include "controls/IKnobControl.h"
#include "controls/ISliderControl.h"
#include "iplug/igraphics/IVControls.h"

namespace editor_test {

constexpr IColor kBackgroundColor(255, 40, 40, 40);
constexpr IColor kHandleColor(255, 250, 250, 250);
constexpr IColor kTrackColor(255, 60, 60, 90);
constexpr int kTagMeter = 4;

/** The editor's text style for the own controls: red, centred, top-aligned. */
IText ControlTextStyle();

struct TestEditor
{
  TestEditor();
  ~TestEditor() { dlg.CloseWindow(); }

  IGraphics& G() { return *dlg.GetUI(); }
  void Click(float x, float y, const IMouseMod& mod = {})
  {
    G().OnMouseDown(x, y, mod);
    G().OnMouseUp(x, y, mod);
  }

  TestBundle bundle;
  RecordingDelegate dlg;
  double clockMs = 0.;
  int layouts = 0;
  IKnobControl* knob = nullptr;
  ISliderControl* slider = nullptr;
  IBSwitchControl* button = nullptr;
  IBitmapControl* meter = nullptr;
  IVRadioButtonControl* radio = nullptr;
};

} // namespace editor_test
