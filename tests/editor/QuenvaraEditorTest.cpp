// Quenvara's own editor, opened on the real artwork: the layout, the display rules that follow the
// band count and bass mono, the meters, and what a person sees in the rendered window.

#include "QuenvaraHost.h"

#include "iplug/igraphics/IControls.h"
#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IGraphicsMac.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace iplug::igraphics;

namespace {

// Registers the bundle ID against TEST_BUNDLE before Initialize so the editor can load the real
// artwork. ControlOf and Tagged dereference GetUI, so Open must come first.
struct Editor
{
  RecordingQuenvara plug;

  Editor()
  {
    RegisterBundle("com.Halvestra.vst3.Quenvara", TEST_BUNDLE);
    plug.Initialize();
  }

  // The window opens without a parent. After CloseWindow, GetUI is null until the next Open
  // rebuilds the editor.
  IGraphics& Open()
  {
    plug.OpenWindow(nullptr);
    return *plug.GetUI();
  }

  // Keeps the last control bound to the parameter, or null if there is none.
  IControl* ControlOf(int paramIdx) const
  {
    IControl* found = nullptr;
    plug.GetUI()->ForControlWithParam(paramIdx, [&](IControl& c) { found = &c; });
    return found;
  }

  // The tag must belong to a control of the open editor, since the result of the lookup is used
  // unchecked.
  double Tagged(int tag) const { return plug.GetUI()->GetControlWithTag(tag)->GetValue(); }

  /** One block of a stereo signal, then one UI tick. */
  void ProcessAndTick(float (*left)(int), float (*right)(int), int nFrames = 4096)
  {
    // The channels are not interleaved, and the same arrays serve as input and output, so the
    // block is processed in place.
    std::vector<double> l(nFrames), r(nFrames);
    for (int i = 0; i < nFrames; i++)
      l[i] = left(i), r[i] = right(i);
    double* channels[] = {l.data(), r.data()};
    plug.ProcessBlock(channels, channels, nFrames);
    // The meters reach their controls only on this tick, not during ProcessBlock.
    plug.OnTimer();
  }
};

// The two signals differ in frequency (0.05 against 0.031 per frame), so pairing them gives
// channels that are not identical.
float Sine(int i) { return 0.5f * std::sin(0.05f * i); }
float Cosine(int i) { return 0.5f * std::cos(0.031f * i); }

// An exact comparison, so half-unit edges such as 258.5 must match to the bit.
bool SameRect(const IRECT& a, const IRECT& b)
{
  return a.L == b.L && a.T == b.T && a.R == b.R && a.B == b.B;
}

TEST(QuenvaraEditor, LayoutPlacesEveryControl)
{
  Editor e;
  IGraphics& g = e.Open();
  // The background plus 31 controls.
  ASSERT_EQ(g.NControls(), 32) << "the background and 31 controls";

  for (int tag : {0, 1, 2, 4, 5, 6, 7})
    EXPECT_NE(g.GetControlWithTag(tag), nullptr) << "tag " << tag;
  // Tag 3 is the one unused tag between 0 and 7.
  EXPECT_EQ(g.GetControlWithTag(3), nullptr);
  for (int paramIdx = 0; paramIdx < kNumParams; paramIdx++)
  {
    int bound = 0;
    g.ForControlWithParam(paramIdx, [&](IControl&) { bound++; });
    EXPECT_EQ(bound, 1) << e.plug.GetParam(paramIdx)->GetName();
  }

  // Every control in attachment order: rectangles follow the images' frame sizes, cut to whole
  // units at double resolution.
  struct Row { IRECT rect; int paramIdx, tag; };
  // Rows follow attachment order, so row i is control i + 1. A paramIdx of −1 marks meters and
  // overlays, and a tag of −1 marks controls bound to a parameter.
  const Row rows[] = {
    {{391, 400, 620, 409}, -1, kCtrlTagCorrMeter},
    {{103, 244, 343, 309}, -1, kCtrlTagLowWidthMeter},
    {{103, 151, 343, 216}, -1, kCtrlTagMidWidthMeter},
    {{103, 58, 343, 123}, -1, kCtrlTagHighWidthMeter},
    {{101, 47, 344, 230}, -1, kCtrlTagMeterMask},
    {{110, 325, 335, 345}, -1, kCtrlTagBassMonoOverlay},
    {{11, 49, 83, 237}, -1, kCtrlTagXoverOverlay},
    {{369, 258.5f, 611, 318.5f}, kLWidth, -1},
    {{369, 165.5f, 611, 225.5f}, kMWidth, -1},
    {{369, 72.5f, 611, 132.5f}, kHWidth, -1},
    {{18, 267, 78, 327}, kBMono, -1},
    {{18, 160.5f, 78, 220.5f}, kLMXovr, -1},
    {{18, 67.5f, 78, 127.5f}, kMHXovr, -1},
    {{669, 249, 729, 309}, kLRelease, -1},
    {{669, 158, 729, 218}, kMRelease, -1},
    {{669, 63, 729, 123}, kHRelease, -1},
    {{752, 249, 812, 309}, kLTrim, -1},
    {{752, 158, 812, 218}, kMTrim, -1},
    {{752, 63, 812, 123}, kHTrim, -1},
    {{719, 376, 779, 436}, kIOTrim, -1},
    {{50, 324, 73, 347}, kBassMono, -1},
    {{658, 391, 681, 414}, kOutput, -1},
    {{823, 391, 846, 414}, kBypass, -1},
    {{632, 263, 655, 286}, kLLimiter, -1},
    {{632, 172, 655, 195}, kMLimiter, -1},
    {{632, 77, 655, 100}, kHLimiter, -1},
    {{833, 263, 856, 286}, kLSolo, -1},
    {{833, 172, 856, 195}, kMSolo, -1},
    {{833, 77, 856, 100}, kHSolo, -1},
    {{265, 368, 353, 423}, kBands, -1},
    {{480, 328, 737, 346}, kBandLink, -1},
  };
  EXPECT_TRUE(SameRect(g.GetControl(0)->GetRECT(), {0, 0, 881, 440})) << "the background first";
  for (int i = 0; i < 31; i++)
  {
    const IControl* control = g.GetControl(i + 1);
    EXPECT_TRUE(SameRect(control->GetRECT(), rows[i].rect)) << "control " << i + 1;
    EXPECT_EQ(control->GetParamIdx(), rows[i].paramIdx) << "control " << i + 1;
    EXPECT_EQ(control->GetTag(), rows[i].tag) << "control " << i + 1;
  }
  // The H-Width mouse target is 34 units high (72.5 to 106.5) and reaches half a unit past its
  // rectangle, to 611.5.
  EXPECT_TRUE(SameRect(e.ControlOf(kHWidth)->GetTargetRECT(), {369, 72.5f, 611.5f, 106.5f}));
}

// bandsItem is the menu index, so the band count traced is 3 − item. The overlays read 1, 0.5 and
// 0 for 3, 2 and 1 bands. Returning to 1 and to 3 bands checks that the controls re-enable as well
// as disable.
TEST(QuenvaraEditor, ControlsOfInactiveBandsAreDisabled)
{
  // lowLive stays enabled at every band count. The mid band, L-Solo, the low–mid crossover and the
  // link need 2 bands or more, and the high band needs 3.
  const std::vector<int> lowLive{kLWidth, kLLimiter, kLRelease, kLTrim, kBands, kBypass, kBMono, kBassMono,
                                 kOutput, kIOTrim};
  const std::vector<int> high{kHWidth, kHLimiter, kHRelease, kHSolo, kHTrim, kMHXovr};
  const std::vector<int> midAndLink{kMWidth, kMLimiter, kMRelease, kMSolo, kMTrim, kLSolo, kLMXovr, kBandLink};
  struct { int bandsItem; double overlays; bool midLive, highLive; } cases[] = {
    {2, 0.0, false, false}, {1, 0.5, true, false}, {0, 1.0, true, true}, {2, 0.0, false, false}, {0, 1.0, true, true},
  };
  Editor e;
  e.Open();
  for (const auto& c : cases)
  {
    e.plug.HostSets(kBands, c.bandsItem);
    SCOPED_TRACE(3 - c.bandsItem);
    EXPECT_EQ(e.Tagged(kCtrlTagXoverOverlay), c.overlays);
    EXPECT_EQ(e.Tagged(kCtrlTagMeterMask), c.overlays);
    for (int p : lowLive)
      EXPECT_FALSE(e.ControlOf(p)->IsDisabled()) << e.plug.GetParam(p)->GetName();
    for (int p : midAndLink)
      EXPECT_EQ(e.ControlOf(p)->IsDisabled(), !c.midLive) << e.plug.GetParam(p)->GetName();
    for (int p : high)
      EXPECT_EQ(e.ControlOf(p)->IsDisabled(), !c.highLive) << e.plug.GetParam(p)->GetName();
  }
}

// Item 1 disables the bass mono frequency knob and shows its overlay at 1. Item 0 undoes both.
TEST(QuenvaraEditor, BassMonoOutDisablesItsFrequency)
{
  Editor e;
  e.Open();
  e.plug.HostSets(kBassMono, 1);
  EXPECT_TRUE(e.ControlOf(kBMono)->IsDisabled());
  EXPECT_EQ(e.Tagged(kCtrlTagBassMonoOverlay), 1.);
  e.plug.HostSets(kBassMono, 0);
  EXPECT_FALSE(e.ControlOf(kBMono)->IsDisabled());
  EXPECT_EQ(e.Tagged(kCtrlTagBassMonoOverlay), 0.);
}

// A link set before any editor exists stays inactive until the first layout, then survives
// CloseWindow. TakeEdits first empties the pending edits, so the later count covers only the two
// widths that follow L-Width.
TEST(QuenvaraEditor, LinkingStartsWithTheFirstLayoutAndOutlivesTheEditor)
{
  Editor e;
  e.plug.HostSets(kBandLink, 1);
  EXPECT_EQ(int(e.plug.mBandLinkActive), 0);
  e.Open();
  EXPECT_EQ(int(e.plug.mBandLinkActive), 1);
  e.plug.CloseWindow();
  EXPECT_EQ(int(e.plug.mBandLinkActive), 1);
  e.plug.TakeEdits();
  e.plug.HostSets(kLWidth, 150);
  EXPECT_EQ(e.plug.TakeEdits().size(), 2u) << "H-Width and M-Width follow with the editor closed";
}

TEST(QuenvaraEditor, ReopeningRestoresTheScaleWithinItsLimits)
{
  Editor e;
  e.Open().Resize(881, 440, 1.3f);
  e.plug.CloseWindow();
  EXPECT_EQ(e.plug.GetUI(), nullptr);
  IGraphics& g = e.Open();
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.3f);
  EXPECT_EQ(g.NControls(), 32);
  g.Resize(881, 440, 4.f);
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.5f);
  g.Resize(881, 440, 0.1f);
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 0.67f);
}

// The correlation meter reads 1 for identical channels and 0.5 under bypass. Its stored value
// keeps the pre-bypass reading while bypass shows 0.5.
TEST(QuenvaraEditor, MetersShowTheLastBlock)
{
  Editor e;
  e.plug.OnReset();
  e.Open();
  e.plug.HostSets(kHWidth, 200);
  e.plug.HostSets(kHLimiter, 1);

  e.ProcessAndTick(Sine, Sine);
  EXPECT_EQ(e.Tagged(kCtrlTagHighWidthMeter), 1.0) << "200 % unlimited";
  EXPECT_EQ(e.Tagged(kCtrlTagLowWidthMeter), 0.5) << "100 % that a mono signal never limits";
  EXPECT_NEAR(e.Tagged(kCtrlTagCorrMeter), 1.0, 1e-3) << "identical channels";

  const float corrMeterBeforeBypass = e.plug.mCorrMeterValue;
  e.plug.HostSets(kBypass, 1);
  e.ProcessAndTick(Sine, Cosine);
  for (int tag : {kCtrlTagHighWidthMeter, kCtrlTagMidWidthMeter, kCtrlTagLowWidthMeter, kCtrlTagCorrMeter})
    EXPECT_EQ(e.Tagged(tag), 0.5) << "bypass, tag " << tag;
  EXPECT_EQ(float(e.plug.mCorrMeterValue), corrMeterBeforeBypass);
}

// Both blocks are processed before one tick. Only the second, identical-channel block decides the
// reading, so it stays above 0.9 although the first drove it toward −1.
TEST(QuenvaraEditor, OfTwoBlocksBetweenTicksTheSecondIsShown)
{
  Editor e;
  e.plug.OnReset();
  e.Open();
  for (int limiter : {kLLimiter, kMLimiter, kHLimiter})
    e.plug.HostSets(limiter, 1);
  std::vector<double> l(8192), r(8192);
  double* channels[] = {l.data(), r.data()};
  for (int i = 0; i < 8192; i++)
    l[i] = Sine(i), r[i] = -Sine(i);
  e.plug.ProcessBlock(channels, channels, 8192); // opposite channels: correlation near -1
  for (int i = 0; i < 8192; i++)
    l[i] = r[i] = Sine(i);
  e.plug.ProcessBlock(channels, channels, 8192); // then identical ones, long enough to swing to +1
  e.plug.OnTimer();
  EXPECT_GT(e.Tagged(kCtrlTagCorrMeter), 0.9);
}

// A block processed before the editor opens is held. The new controls show 0 until OnTimer, which
// then shows it: near 0 on the meter for opposite channels, against 1 for identical ones.
TEST(QuenvaraEditor, MetersWaitForAnEditor)
{
  Editor e;
  e.plug.OnReset();
  for (int limiter : {kLLimiter, kMLimiter, kHLimiter})
    e.plug.HostSets(limiter, 1);
  e.ProcessAndTick(Sine, [](int i) { return -Sine(i); });
  e.Open();
  EXPECT_EQ(e.Tagged(kCtrlTagCorrMeter), 0.) << "not yet ticked";
  e.plug.OnTimer();
  EXPECT_NEAR(e.Tagged(kCtrlTagCorrMeter), 0., 1e-3) << "the block processed while closed: opposite channels, unlimited";
  EXPECT_NE(e.Tagged(kCtrlTagLowWidthMeter), 0.);
}

// Flush so pending drawing is in the buffer. Each 4-byte pixel adds its three colour bytes, so the
// mean runs from 0 to 765. The rectangle is converted to pixels by the draw scale.
double MeanBrightness(IGraphics& g, const IRECT& r)
{
  cairo_surface_t* surface = g.GetSurface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const float scale = g.GetDrawScale();
  double sum = 0.;
  int n = 0;
  for (int y = int(r.T * scale); y < int(r.B * scale); y++)
    for (int x = int(r.L * scale); x < int(r.R * scale); x++, n++)
    {
      const unsigned char* p = data + y * stride + x * 4;
      sum += p[0] + p[1] + p[2];
    }
  return sum / n;
}

TEST(QuenvaraEditor, InactiveBandsLookDimmed)
{
  Editor e;
  IGraphics& g = e.Open();
  // The knob's rectangle stops at 103, above its value text, so only the knob image is measured.
  const IRECT highTrimKnob(752, 63, 812, 103); // above its value text
  g.Draw();
  const double live = MeanBrightness(g, highTrimKnob);
  ASSERT_TRUE(g.WritePNG(EDITOR_RENDER_DIR "/quenvara_editor_3_bands.png"));

  e.plug.HostSets(kBands, 2);
  g.Draw();
  const double dimmed = MeanBrightness(g, highTrimKnob);
  ASSERT_TRUE(g.WritePNG(EDITOR_RENDER_DIR "/quenvara_editor_1_band.png"));
  // With 1 band the high trim knob must be at least 10 % darker than when it was live.
  EXPECT_LT(dimmed, live * 0.9);
  EXPECT_GT(MeanBrightness(g, {0, 0, 881, 440}), 10.) << "the background is drawn";
}

// What a person sees at each of the scales the corner resizer gives: every value inside its dark
// readout, the B-Mono value clear of its button, the resizer 17 units wide.
constexpr float kScales[] = {0.67f, 1.f, 1.5f};

struct Pixel
{
  int r, g, b;
};

// The point goes from units to pixels by the total scale, truncated. The 32-bit pixel holds red in
// bits 16–23, green in 8–15 and blue in 0–7.
Pixel PixelAt(IGraphics& g, float x, float y)
{
  cairo_surface_t* surface = g.GetSurface();
  cairo_surface_flush(surface);
  const float s = g.GetTotalScale();
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      static_cast<int>(y * s) * cairo_image_surface_get_stride(surface));
  const uint32_t p = row[static_cast<int>(x * s)];
  return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}

bool IsRed(const Pixel& p) { return p.r > 150 && p.g < 100 && p.b < 100; }
bool IsDark(const Pixel& p) { return p.r < 24 && p.g < 24 && p.b < 24; }

/** The red pixels within r: how many, and the box around them in units. */
int RedPixels(IGraphics& g, const IRECT& r, IRECT* box = nullptr)
{
  // One pixel per step, so each pixel in r is visited once. The box grows as the union of each red
  // pixel's square.
  const float step = 1.f / g.GetTotalScale();
  int n = 0;
  IRECT found;
  for (float y = r.T; y < r.B; y += step)
    for (float x = r.L; x < r.R; x += step)
      if (IsRed(PixelAt(g, x, y)))
      {
        n++;
        found = found.Union({x, y, x + step, y + step});
      }
  if (box)
    *box = found;
  return n;
}

// For each scale, a fresh editor shows every readout at its widest value. The red text is then
// found in the text rectangle widened by 12 units on each side. The points 2.5 units beyond either
// end of the text, at mid-height, must be dark, so the text fits inside its readout.
TEST(QuenvaraEditor, EveryReadoutHoldsItsWidestValueAtEveryScale)
{
  struct Readout
  {
    int paramIdx;
    double widest; // display units
    IRECT text;    // the control's value-text rectangle
  };
  const Readout readouts[] = {
    {kMHXovr, 8000., {18, 111.5, 78, 131.5}},   {kLMXovr, 4000., {18, 204.5, 78, 224.5}},
    {kLRelease, 1., {669, 293, 729, 313}},      {kLTrim, -3., {752, 293, 812, 313}},
    {kIOTrim, -5., {719, 420, 779, 440}},       {kLWidth, 200., {369, 300.5, 611, 322.5}},
  };
  for (float scale : kScales)
  {
    Editor e;
    IGraphics& g = e.Open();
    g.Resize(g.Width(), g.Height(), scale);
    for (const Readout& r : readouts)
      e.plug.HostSets(r.paramIdx, r.widest);
    g.Draw();
    for (const Readout& r : readouts)
    {
      IRECT text;
      // Capping at 439 keeps the scan inside the 440-unit window, since the I/O trim text reaches
      // its bottom edge.
      ASSERT_GT(RedPixels(g, {r.text.L - 12, r.text.T, r.text.R + 12, std::min(r.text.B, 439.f)}, &text), 0);
      const float midY = text.MH();
      EXPECT_TRUE(IsDark(PixelAt(g, text.L - 2.5f, midY))) << e.plug.GetParam(r.paramIdx)->GetName() << " at " << scale;
      EXPECT_TRUE(IsDark(PixelAt(g, text.R + 2.5f, midY))) << e.plug.GetParam(r.paramIdx)->GetName() << " at " << scale;
    }
  }
}

// The red pixel count in the B-Mono text area is taken with the button shown and then hidden.
// Equal counts mean the button covers none of the text, checked in both bass mono states.
TEST(QuenvaraEditor, TheBassMonoButtonLeavesItsValueReadable)
{
  for (float scale : kScales)
    for (double bassMono : {0., 1.})
    {
      Editor e;
      IGraphics& g = e.Open();
      g.Resize(g.Width(), g.Height(), scale);
      e.plug.HostSets(kBMono, 325.);
      e.plug.HostSets(kBassMono, bassMono);
      const IRECT text(10, 305, 86, 340);
      g.Draw();
      const int withButton = RedPixels(g, text);
      g.ForControlWithParam(kBassMono, [](IControl& c) { c.Hide(true); });
      g.Draw();
      EXPECT_EQ(withButton, RedPixels(g, text)) << "scale " << scale << ", bass mono " << bassMono;
    }
}

// The resizer's rectangle is the same 17 units at each scale. A point near its left corner must be
// white (sum over 700), and one 6 units further left must be darker (under 600).
TEST(QuenvaraEditor, TheCornerResizerIs17UnitsAtEveryScale)
{
  for (float scale : kScales)
  {
    Editor e;
    IGraphics& g = e.Open();
    g.Resize(g.Width(), g.Height(), scale);
    g.Draw();
    EXPECT_TRUE(SameRect(g.GetCornerResizer()->GetRECT(), {864, 423, 881, 440})) << scale;
    const Pixel inside = PixelAt(g, 868.f, 438.5f), outside = PixelAt(g, 862.f, 438.5f);
    EXPECT_GT(inside.r + inside.g + inside.b, 700) << "white near the handle's left corner at " << scale;
    EXPECT_LT(outside.r + outside.g + outside.b, 600) << scale;
  }
}

} // namespace
