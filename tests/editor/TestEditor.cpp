/*
 * The constructor writes each fixture image and the test font into the editor's own bundle, then
 * installs two delegate hooks: one that makes a 400 × 200 graphics object bound to that bundle and
 * reading time from clockMs, and one that lays out the background, corner resizer, meter, slider,
 * knob, switch and radio buttons. OpenWindow runs at the very end, and both hooks run inside it.
 * So the files must exist before it, and the control pointers are only filled once it returns.
 * Attachment order sets which control lies on top.
 */
#include "TestEditor.h"

#include "iplug/igraphics/IGraphicsMac.h"

namespace editor_test {

// The font name must match the name the layout passes to LoadFont, or the text falls back to
// another face.
IText ControlTextStyle()
{
  return {.mFont = "Poppins-Medium", .mSize = 17.f, .mFGColor = COLOR_RED, .mVAlign = EVAlign::Top};
}

TestEditor::TestEditor()
{
  const auto res = bundle.Resources();
  // The strips are written at double resolution. Bg's 800 × 400 pixels become the 400 × 200 unit
  // window, and Knob's 12120-pixel height over 101 frames gives 120-pixel, 60-unit frames.
  WriteStrip(res / "Bg@2x.png", 800, 400, 1, [](int) { return kBackgroundColor; });
  WriteStrip(res / "Knob@2x.png", 120, 12120, 101, FrameColor);
  WriteStrip(res / "Handle@2x.png", 37, 68, 1, [](int) { return kHandleColor; });
  WriteStrip(res / "Track@2x.png", 485, 120, 1, [](int) { return kTrackColor; });
  WriteStrip(res / "Button@2x.png", 47, 94, 2, FrameColor);
  WriteStrip(res / "Meter@2x.png", 459, 1818, 101, FrameColor);
  std::filesystem::copy_file(TestFontPath(), res / "Poppins-Medium.ttf");

  dlg.mMakeGraphicsFunc = [this] {
    auto* pGraphics = new IGraphicsMac(dlg, 400, 200, 60, 1.f);
    pGraphics->SetBundleID(bundle.mBundleID.c_str());
    // The clock reads clockMs on each call rather than copying it, so a test moves time just by
    // assigning the field.
    pGraphics->SetClock([this] { return clockMs; });
    return pGraphics;
  };
  dlg.mLayoutFunc = [this](IGraphics* g) {
    // Counts each run of the layout, so a test can see whether it ran again.
    layouts++;
    g->AttachBackground("Bg.png");
    g->LoadFont("Poppins-Medium", "Poppins-Medium.ttf");
    g->AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_WHITE, COLOR_WHITE, COLOR_WHITE, 17.f);
    meter = static_cast<IBitmapControl*>(g->AttachControl(new IBitmapControl(100, 120, g->LoadBitmap("Meter.png", 101)), kTagMeter));
    const IText text = ControlTextStyle();
    slider = static_cast<ISliderControl*>(g->AttachControl(new ISliderControl(
      100, 10, 242.5f, g->LoadBitmap("Handle.png"), g->LoadBitmap("Track.png"), kWidth, EDirection::Horizontal, 1., text)));
    knob = static_cast<IKnobControl*>(
      g->AttachControl(new IKnobControl({10, 10, 70, 70}, g->LoadBitmap("Knob.png", 101), kTrim, text)));
    button = static_cast<IBSwitchControl*>(g->AttachControl(new IBSwitchControl(360, 10, g->LoadBitmap("Button.png", 2), kLimiter)));
    IVStyle style{.showLabel = false, .colorSpec = {COLOR_TRANSPARENT, COLOR_GRAY, COLOR_WHITE, COLOR_GRAY}};
    radio = static_cast<IVRadioButtonControl*>(g->AttachControl(new IVRadioButtonControl(
      {20, 100, 108, 155}, kBands, {"3-Bands", "2-Bands", "1-Band"}, "", style, EVShape::Rectangle, EDirection::Vertical, 14.f)));
    // Every later resize, by the corner resizer or by code, is clamped to a draw scale of 0.67 to
    // 1.5.
    g->SetScaleConstraints(0.67f, 1.5f);
    g->EnableMouseOver(true);
  };
  dlg.OpenWindow(nullptr);
}

} // namespace editor_test
