// Which control a click reaches.

#include "TestEditor.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

/** The control that got the press: the one that begins a gesture, or none. */
int PressedParam(TestEditor& editor, float x, float y)
{
  editor.dlg.mEvents.clear();
  editor.G().OnMouseDown(x, y, {.L = true});
  editor.G().OnMouseUp(x, y, {.L = true});
  for (const Event& e : editor.dlg.mEvents)
    if (e.kind == Event::Begin)
      return e.paramIdx;
  return kNoParameter;
}

TEST(HitTest, DisabledAndHiddenControlsAreSkipped)
{
  TestEditor editor;
  editor.G().DisableControl(kTrim, true);
  EXPECT_EQ(PressedParam(editor, 40, 40), kNoParameter); // the background beneath takes it
  editor.G().DisableControl(kTrim, false);
  EXPECT_EQ(PressedParam(editor, 40, 40), kTrim);
  editor.knob->Hide(true);
  EXPECT_EQ(PressedParam(editor, 40, 40), kNoParameter);
}

TEST(HitTest, SliderTakesOnlyItsHandleStrip)
{
  TestEditor editor;
  struct Case
  {
    float x, y;
    int param;
  };
  const Case cases[] = {
    {200, 43.9f, kWidth},        // the strip is 34 units high
    {200, 44.f, kNoParameter},   // below it: the track image, then the value text
    {200, 60.f, kNoParameter},
    {342.3f, 20, kWidth},        // right of the 242-unit track, inside the 242.5-unit strip
    {342.5f, 20, kNoParameter},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PressedParam(editor, c.x, c.y), c.param) << c.x << ", " << c.y;
}

TEST(HitTest, KnobTakesTheUpperPartOfItsValueText)
{
  TestEditor editor;
  EXPECT_EQ(editor.knob->GetTextRect(), IRECT(10, 54, 70, 74));
  EXPECT_EQ(PressedParam(editor, 40, 60), kTrim);
  EXPECT_EQ(PressedParam(editor, 40, 71), kNoParameter);
}

TEST(HitTest, LaterControlsLieOnTopAndGetTheMouseFirst)
{
  TestEditor editor;
  // A second knob of another parameter over the right half of the first.
  auto* top = editor.G().AttachControl(
    new IKnobControl({40, 10, 100, 70}, editor.G().LoadBitmap("Knob.png", 101), kWidth, ControlTextStyle()));
  EXPECT_EQ(PressedParam(editor, 50, 40), kWidth);
  EXPECT_EQ(PressedParam(editor, 30, 40), kTrim);
  top->SetDisabled(true);
  EXPECT_EQ(PressedParam(editor, 50, 40), kTrim);
}

TEST(HitTest, CornerResizerScalesWithinTheLimits)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  g.OnMouseDown(395, 195, {.L = true});
  g.OnMouseDrag(395.f * 1.2f, 195.f * 1.2f, 79, 39, {.L = true});
  EXPECT_NEAR(g.GetDrawScale(), 1.2f, 1e-5);
  g.OnMouseDrag(5000, 5000, 4000, 4000, {.L = true});
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.5f);
  g.OnMouseDrag(10, 10, -100, -100, {.L = true});
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 0.67f);
  g.OnMouseUp(10, 10, {.L = true});
  EXPECT_EQ(g.Width(), 400);
  EXPECT_EQ(g.WindowWidth(), static_cast<int>(400 * 0.67f));
  EXPECT_TRUE(editor.dlg.mEvents.empty());
}

TEST(HitTest, AttachingASecondControlWithATagInUseIsRefused)
{
  TestEditor editor;
  IControl* second = editor.G().AttachControl(new IBitmapControl(0, 0, IBitmap()), kTagMeter);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(editor.G().GetControlWithTag(kTagMeter), editor.meter);
  EXPECT_EQ(editor.G().GetControlWithTag(3), nullptr);
}

} // namespace
} // namespace editor_test
