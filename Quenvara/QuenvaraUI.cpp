// The editor: the graphics-making and layout functions, the display rules that follow the band
// count and bass mono, and the meters.

#include "Quenvara.h"

#include "controls/IKnobControl.h"
#include "controls/ISliderControl.h"
#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IVControls.h"

#define BUNDLE_ID quenvara::kBundleID
#define SHARED_RESOURCES_SUBPATH "Quenvara"
#include "iplug/igraphics/IGraphics_include_in_plug_src.h"

using namespace iplug::igraphics;

namespace {

// One text style for the value text of every own knob and slider.
const IText kControlText{
  .mFont = "Poppins-Medium",
  .mSize = 17.f,
  .mFGColor = COLOR_RED,
  .mTextEntryBGColor = DEFAULT_TEXTENTRY_BGCOLOR,
  .mTextEntryFGColor = DEFAULT_TEXTENTRY_FGCOLOR,
  .mAngle = 0.f,
  .mAlign = EAlign::Center,
  .mVAlign = EVAlign::Top,
};

// The two radio groups: flat buttons, the chosen option's text in white, the others in gray.
const IVStyle kRadioStyle{
  .hideCursor = true,
  .showLabel = false,
  .showValue = true,
  .drawFrame = true,
  .drawShadows = true,
  .emboss = false,
  .roundness = 0.f,
  .frameThickness = 1.f,
  .shadowOffset = 3.f,
  .widgetFrac = 1.f,
  .angle = 0.f,
  .colorSpec = {COLOR_TRANSPARENT, COLOR_GRAY, COLOR_WHITE, COLOR_GRAY, DEFAULT_HLCOLOR, COLOR_TRANSPARENT,
                COLOR_GRAY, DEFAULT_X2COLOR, DEFAULT_X3COLOR},
  .labelText = IText{.mFont = "Poppins-Medium", .mSize = 16.f, .mFGColor = DEFAULT_TEXT_FGCOLOR,
                     .mAlign = EAlign::Near, .mVAlign = EVAlign::Middle},
  .valueText = DEFAULT_VALUE_TEXT,
};

struct Placed
{
  float x, y;
  int paramIdx;
};

void AttachBitmapControl(IGraphics& g, const IBitmap& bitmap, float x, float y, int tag)
{
  g.AttachControl(new IBitmapControl(x, y, bitmap), tag);
}

/** Sends a value to a tagged meter or overlay; a graphics object whose layout has not run yet has none. */
void SetTaggedValue(IGraphics& g, int tag, double value)
{
  if (IControl* control = g.GetControlWithTag(tag))
    control->SetValueFromDelegate(value);
}

} // namespace

IGraphics* Quenvara::MakeEditorGraphics()
{
  return MakeGraphics(*this, quenvara::kEditorWidth, quenvara::kEditorHeight, quenvara::kEditorFPS, 1.f);
}

void Quenvara::LayoutEditor(IGraphics& g)
{
  g.AttachBackground("Background.png");
  g.LoadFont("Poppins-Medium", "Poppins-Medium.ttf");
  g.AttachCornerResizer(EUIResizerMode::Scale, false, COLOR_WHITE, COLOR_WHITE, COLOR_WHITE, 17.f);

  const IBitmap corrMeter = g.LoadBitmap("corrMeter.png", 101);
  AttachBitmapControl(g, corrMeter, 391.f, 400.f, kCtrlTagCorrMeter);
  const IBitmap widthMeter = g.LoadBitmap("widthMeter.png", 81);
  AttachBitmapControl(g, widthMeter, 103.f, 244.f, kCtrlTagLowWidthMeter);
  AttachBitmapControl(g, widthMeter, 103.f, 151.f, kCtrlTagMidWidthMeter);
  AttachBitmapControl(g, widthMeter, 103.f, 58.f, kCtrlTagHighWidthMeter);
  AttachBitmapControl(g, g.LoadBitmap("MeterMask.png", 3), 101.f, 47.f, kCtrlTagMeterMask);
  AttachBitmapControl(g, g.LoadBitmap("BassOvl.png", 2), 110.f, 325.f, kCtrlTagBassMonoOverlay);
  AttachBitmapControl(g, g.LoadBitmap("XoverOvl.png", 3), 11.f, 49.f, kCtrlTagXoverOverlay);

  const IBitmap handle = g.LoadBitmap("widthKnob.png");
  const IBitmap track = g.LoadBitmap("widthKnobBkg.png");
  for (const Placed s : {Placed{369.f, 258.5f, kLWidth}, {369.f, 165.5f, kMWidth}, {369.f, 72.5f, kHWidth}})
    g.AttachControl(new ISliderControl(s.x, s.y, 242.5f, handle, track, s.paramIdx, EDirection::Horizontal, 1.,
                                       kControlText));

  const IBitmap knob = g.LoadBitmap("Knob.png", 101);
  for (const Placed k : {Placed{18.f, 267.f, kBMono}, {18.f, 160.5f, kLMXovr}, {18.f, 67.5f, kMHXovr},
                         {669.f, 249.f, kLRelease}, {669.f, 158.f, kMRelease}, {669.f, 63.f, kHRelease}})
    g.AttachControl(new IKnobControl(IRECT(k.x, k.y, k.x + 60.f, k.y + 60.f), knob, k.paramIdx, kControlText));
  const IBitmap trimKnob = g.LoadBitmap("trimKnob.png", 101);
  for (const Placed k : {Placed{752.f, 249.f, kLTrim}, {752.f, 158.f, kMTrim}, {752.f, 63.f, kHTrim},
                         {719.f, 376.f, kIOTrim}})
    g.AttachControl(new IKnobControl(IRECT(k.x, k.y, k.x + 60.f, k.y + 60.f), trimKnob, k.paramIdx, kControlText));

  const IBitmap button = g.LoadBitmap("limiterBtn.png", 2);
  for (const Placed b : {Placed{50.f, 324.f, kBassMono}, {658.f, 391.f, kOutput}, {823.f, 391.f, kBypass},
                         {632.f, 263.f, kLLimiter}, {632.f, 172.f, kMLimiter}, {632.f, 77.f, kHLimiter},
                         {833.f, 263.f, kLSolo}, {833.f, 172.f, kMSolo}, {833.f, 77.f, kHSolo}})
    g.AttachControl(new IBSwitchControl(b.x, b.y, button, b.paramIdx));

  g.AttachControl(new IVRadioButtonControl(IRECT(265.f, 368.f, 353.f, 423.f), kBands, {"3-Bands", "2-Bands", "1-Band"},
                                           "", kRadioStyle, EVShape::Rectangle, EDirection::Vertical, 14.f));
  g.AttachControl(new IVRadioButtonControl(IRECT(480.f, 328.f, 737.f, 346.f), kBandLink, {"Independent", "Ganged"},
                                           "", kRadioStyle, EVShape::Rectangle, EDirection::Horizontal, 14.f));

  g.SetScaleConstraints(0.67f, 1.5f);
  g.EnableMouseOver(true);

  // From here on band linking follows BandLink, and the refresh that ends this call applies the
  // display rules to the new controls.
  mEditorBuilt = true;
  OnParamChange(kBandLink, iplug::kUI); // through the framework, which runs it under the parameter lock
}

void Quenvara::OnParamChangeUI(int paramIdx, iplug::EParamSource)
{
  IGraphics* ui = GetUI();
  if (!ui || !mEditorBuilt)
    return;

  if (paramIdx == kBassMono)
  {
    ui->DisableControl(kBMono, mBassMonoOff);
    SetTaggedValue(*ui, kCtrlTagBassMonoOverlay, mBassMonoOff ? 1. : 0.);
  }
  else if (paramIdx == kBands)
    ApplyBandCountRule(*ui);
}

// Controls of bands that are not active are greyed out and take no clicks; the crossover overlay
// captions the active crossovers and the meter mask darkens the meters of inactive bands. The low
// band's width, limiter, release and trim always stay live.
void Quenvara::ApplyBandCountRule(IGraphics& ui)
{
  const int numBands = mNumBands;
  const double frame = numBands == 1 ? 0. : numBands == 2 ? 0.5 : 1.;
  SetTaggedValue(ui, kCtrlTagXoverOverlay, frame);
  SetTaggedValue(ui, kCtrlTagMeterMask, frame);

  const auto setEnabled = [&ui](std::initializer_list<int> params, bool enable) {
    for (int paramIdx : params)
      ui.DisableControl(paramIdx, !enable);
  };
  switch (numBands)
  {
    case 1:
      setEnabled({kBandLink, kHWidth, kHLimiter, kHRelease, kHSolo, kHTrim, kMWidth, kMLimiter, kMRelease, kMSolo,
                  kMTrim, kLSolo, kLMXovr, kMHXovr}, false);
      break;
    case 2:
      setEnabled({kBandLink}, true);
      setEnabled({kHWidth, kHLimiter, kHRelease, kHSolo, kHTrim}, false);
      setEnabled({kMWidth, kMLimiter, kMRelease, kMSolo, kLSolo, kMTrim, kLMXovr}, true);
      setEnabled({kMHXovr}, false);
      break;
    default:
      setEnabled({kBandLink, kLWidth, kLLimiter, kLRelease, kLSolo, kLTrim, kMWidth, kMLimiter, kMRelease, kMSolo,
                  kMTrim, kHWidth, kHLimiter, kHRelease, kHSolo, kHTrim, kLMXovr, kMHXovr}, true);
      break;
  }
}

void Quenvara::OnIdle()
{
#if defined VST2_API
  // The VST2 host never sends the values to a fresh instance's editor side: do it once.
  if (mFirstIdle)
  {
    for (int i = 0; i < kNumParams; i++)
      SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
    mFirstIdle = false;
  }
#endif

  IGraphics* ui = GetUI();
  MeterValues meters;
  if (!ui || !TakeMeters(meters))
    return;

  if (mBypass)
  {
    for (int tag : {kCtrlTagHighWidthMeter, kCtrlTagMidWidthMeter, kCtrlTagLowWidthMeter, kCtrlTagCorrMeter})
      SetTaggedValue(*ui, tag, 0.5);
    return;
  }

  // A width meter reads 0.5 at 100 % width, scaled down by the limiter's smallest gain in the block.
  mCorrMeterValue = (meters.correlation + 1.f) * 0.5f;
  SetTaggedValue(*ui, kCtrlTagHighWidthMeter, meters.bandMinGain[kHighBand] * mWidthFraction[kHighBand] * 0.5f);
  SetTaggedValue(*ui, kCtrlTagMidWidthMeter, meters.bandMinGain[kMidBand] * mWidthFraction[kMidBand] * 0.5f);
  SetTaggedValue(*ui, kCtrlTagLowWidthMeter, meters.bandMinGain[kLowBand] * mWidthFraction[kLowBand] * 0.5f);
  SetTaggedValue(*ui, kCtrlTagCorrMeter, mCorrMeterValue);
}
