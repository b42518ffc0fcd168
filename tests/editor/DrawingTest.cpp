// What the window shows: blends, value text, missing resources, draw scale. The window is read
// back pixel by pixel, as a person would look at it.

#include "TestEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace editor_test {
namespace {

/** Over the background, a weight w of colour c. */
int Blended(int background, int c, float w)
{
  // A linear mix rounded to the nearest integer: a background of 0, colour 200 and weight 0.25
  // give 50.
  return static_cast<int>(std::lround(background + (c - background) * w));
}

TEST(Drawing, DisabledControlShowsItsImagesAtAQuarterAndItsTextInFull)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  // Read at the handle's horizontal centre, the enabled handle shows its own colour unblended.
  const IColor handle = ReadPixel(g, editor.slider->GetHandleBounds().MW(), 25);
  EXPECT_EQ(handle, kHandleColor);

  g.DisableControl(kWidth, true);
  const IColor dimmed = ReadPixel(g, editor.slider->GetHandleBounds().MW(), 25);
  // The handle lies over the track, both at a quarter.
  EXPECT_NEAR(dimmed.R, Blended(Blended(kBackgroundColor.R, kTrackColor.R, 0.25f), kHandleColor.R, 0.25f), 2);
  const IColor track = ReadPixel(g, 120, 50);
  // Uncovered track shows one quarter-weight blend over the background.
  EXPECT_NEAR(track.B, Blended(kBackgroundColor.B, kTrackColor.B, 0.25f), 2);
  // The value text keeps its full red while the images dim, so strongly red pixels must still
  // appear.
  EXPECT_GT(CountPixels(g, editor.slider->GetTextRect(), [](const IColor& c) { return c.R > 240 && c.G < 30; }), 20);

  g.DisableControl(kWidth, false);
  EXPECT_EQ(ReadPixel(g, editor.slider->GetHandleBounds().MW(), 25), kHandleColor);
}

TEST(Drawing, ValueTextWithItsUnitSitsCentredInTheTextRectangle)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  // Each control's text lies inside its own rectangle, centred, from its top.
  const auto inkOf = [&](const IRECT& r) { return PixelBounds(g, r, IsRedText); };
  const IRECT knobInk = inkOf(editor.knob->GetTextRect());
  const IRECT sliderInk = inkOf(editor.slider->GetTextRect());
  ASSERT_FALSE(knobInk.Empty());
  ASSERT_FALSE(sliderInk.Empty());
  EXPECT_NEAR(knobInk.MW(), editor.knob->GetTextRect().MW(), 2.f);
  EXPECT_NEAR(sliderInk.MW(), editor.slider->GetTextRect().MW(), 2.f);
  // The text ink starts within 6 units of the rectangle's top.
  EXPECT_LT(knobInk.T - editor.knob->GetTextRect().T, 6.f);
  // "0.0 dB" is narrower than "100.0 %".
  EXPECT_LT(knobInk.W(), sliderInk.W());
  // No red ink anywhere else.
  const int all = CountPixels(g, {0, 0, 400, 200}, IsRedText);
  // The total inside the window equalling the sum of the two text rectangles means no red ink lies
  // outside them.
  EXPECT_EQ(all, CountPixels(g, editor.knob->GetTextRect(), IsRedText) +
                   CountPixels(g, editor.slider->GetTextRect(), IsRedText));
}

TEST(Drawing, ValueTextFollowsTheParameter)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  const IRECT before = PixelBounds(g, editor.knob->GetTextRect(), IsRedText);
  editor.dlg.GetParam(kTrim)->Set(-12.);
  // Normalised 0 is the bottom of Trim's −12 to 12 range, matching the −12 set just above.
  editor.dlg.SendParameterValueFromDelegate(kTrim, 0., true);
  const IRECT after = PixelBounds(g, editor.knob->GetTextRect(), IsRedText);
  EXPECT_GT(after.W(), before.W() + 5.f); // "-12.0 dB" against "0.0 dB"
}

TEST(Drawing, MissingImagesAndFontsDrawNothingAndNeverCrash)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  const IBitmap missing = g.LoadBitmap("Missing.png", 101);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_FALSE(g.LoadFont("Other", "Missing.ttf"));
  IText noFont = ControlTextStyle();
  noFont.mFont = "Other";
  g.AttachControl(new IKnobControl({200, 130, 260, 190}, missing, kTrim, noFont));
  g.AttachControl(new ISliderControl(270, 130, 100, missing, missing, kWidth, EDirection::Horizontal, 1., noFont));
  // Controls with no image and no font leave every pixel in their area at the background colour.
  EXPECT_EQ(CountPixels(g, {200, 130, 380, 200}, [](const IColor& c) { return c != kBackgroundColor; }), 0);
  // These mouse calls have no expectations; the test only requires that they return.
  g.OnMouseDown(230, 160, {.L = true});
  g.OnMouseDblClick(230, 160, {.L = true});
  g.OnMouseWheel(230, 160, {}, 1.f);
}

TEST(Drawing, WindowFollowsTheDrawScale)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  // A window of 400 by 200 units at scale 1.5 becomes 600 by 300 pixels.
  g.Resize(400, 200, 1.5f);
  EXPECT_EQ(g.WindowWidth(), 600);
  EXPECT_EQ(g.WindowHeight(), 300);
  editor.knob->SetValueFromDelegate(0.5);
  EXPECT_EQ(FrameOfColor(ReadPixel(g, 40, 30)), 51);
  // ReadPixel scales unit coordinates, so x = 8 falls outside the knob's image and x = 12 inside
  // it at scale 1.5.
  EXPECT_EQ(ReadPixel(g, 8, 30), kBackgroundColor);
  EXPECT_EQ(ReadPixel(g, 12, 30), FrameColor(51));
}

TEST(Drawing, TextFieldShowsTheValueOverTheControl)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  // A double-click on the knob opens the text entry; its corner must be white and more than 10 of
  // its pixels dark for the value text.
  g.OnMouseDblClick(40, 40, {.L = true});
  const IRECT field = g.GetTextEntry()->bounds;
  EXPECT_EQ(ReadPixel(g, field.L + 1, field.T + 1), COLOR_WHITE);
  EXPECT_GT(CountPixels(g, field, [](const IColor& c) { return c.R < 80 && c.G < 80 && c.B < 80; }), 10);
}

} // namespace
} // namespace editor_test
