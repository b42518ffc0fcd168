// The editor's life through the delegate, the radio-button group, and the render of a test editor.

#include "TestEditor.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(EditorDelegate, OpeningSendsEveryParameterToItsControls)
{
  TestEditor editor;
  // Opening calls OnParamChangeUI once per parameter, in index order.
  EXPECT_EQ(editor.dlg.mParamChangeUI, (std::vector<int>{kTrim, kWidth, kBands, kLimiter}));
  // 100 % of a 0 to 200 range and 0 dB of −12 to 12 both normalise to 0.5.
  EXPECT_EQ(editor.slider->GetValue(), 0.5);
  EXPECT_EQ(editor.knob->GetValue(), 0.5);
}

TEST(EditorDelegate, ReopeningKeepsSizeAndScaleAndLaysOutAgain)
{
  TestEditor editor;
  // Scale 1.25 on a width of 400 units gives the 500 pixels expected after reopening.
  editor.G().Resize(400, 200, 1.25f);
  editor.dlg.CloseWindow();
  EXPECT_EQ(editor.dlg.GetUI(), nullptr);

  editor.dlg.GetParam(kTrim)->Set(6.);
  editor.dlg.OpenWindow(nullptr);
  ASSERT_NE(editor.dlg.GetUI(), nullptr);
  EXPECT_FLOAT_EQ(editor.G().GetDrawScale(), 1.25f);
  EXPECT_EQ(editor.G().WindowWidth(), 500);
  // layouts counts layout passes: one from the first open and one from the reopen, none from
  // opening again while already open.
  EXPECT_EQ(editor.layouts, 2);
  editor.dlg.OpenWindow(nullptr); // already open: nothing is laid out twice
  EXPECT_EQ(editor.layouts, 2);
  // 6 dB set while closed reaches the knob on reopening as (6 + 12) / 24 = 0.75.
  EXPECT_EQ(editor.knob->GetValue(), 0.75);
}

TEST(EditorDelegate, ValuesFromThePluginReachEveryControlOfTheParameter)
{
  TestEditor editor;
  auto* peer = editor.G().AttachControl(
    new IKnobControl({200, 130, 260, 190}, editor.G().LoadBitmap("Knob.png", 101), kTrim, ControlTextStyle()));
  editor.dlg.mParamChangeUI.clear();
  editor.dlg.SendParameterValueFromDelegate(kTrim, 0.25, true);
  EXPECT_EQ(editor.knob->GetValue(), 0.25);
  EXPECT_EQ(peer->GetValue(), 0.25);
  EXPECT_EQ(editor.dlg.mParamChangeUI, std::vector<int>{kTrim});

  // Not normalised: read through the parameter.
  editor.dlg.SendParameterValueFromDelegate(kTrim, 6., false);
  // Passed unnormalised, 6 dB is converted by the parameter to 0.75.
  EXPECT_EQ(peer->GetValue(), 0.75);

  // An edit on one moves the other.
  editor.G().OnMouseWheel(40, 40, {}, 1.f);
  // One wheel step on the first knob moves the shared value from 0.75 by 0.01, and the peer
  // follows.
  EXPECT_NEAR(peer->GetValue(), 0.76, 1e-9);
}

TEST(EditorDelegate, DisablingDrawsAgainAndBlocksTheMouseUntilEnabled)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  g.Draw();
  EXPECT_FALSE(g.IsDirty());
  g.DisableControl(kLimiter, true);
  EXPECT_TRUE(editor.button->IsDisabled());
  // A disabled control draws at a blend weight of 0.25.
  EXPECT_FLOAT_EQ(editor.button->GetBlend().mWeight, 0.25f);
  EXPECT_TRUE(g.IsDirty());
  // The click on the disabled button is ignored, so its value stays 0.
  editor.Click(370, 20);
  EXPECT_EQ(editor.button->GetValue(), 0.);
  g.DisableControl(kLimiter, false);
  editor.Click(370, 20);
  EXPECT_EQ(editor.button->GetValue(), 1.);
  EXPECT_EQ(editor.dlg.GetParam(kLimiter)->Value(), 1.);
  // Value 1 on the two-frame button shows frame 2.
  EXPECT_EQ(FrameOfColor(ReadPixel(g, 370, 20)), 2);
  // The double-click and the up that follows it act as one more click, toggling back to 0.
  g.OnMouseDblClick(370, 20, {.L = true}); // a double-click counts as a click
  g.OnMouseUp(370, 20, {.L = true});
  EXPECT_EQ(editor.button->GetValue(), 0.);
}

TEST(RadioButtons, ACellClickSelectsItsOptionWithASplashOfAHundredMilliseconds)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  EXPECT_EQ(editor.radio->GetSelectedIdx(), 0);
  // The group spans x 20 to 108 from y 100 over 55 units, split into three cells of 55 / 3 units
  // each; cell 1 is the middle one.
  EXPECT_EQ(editor.radio->GetCellBounds(1), IRECT(20, 100 + 55.f / 3.f, 108, 100 + 110.f / 3.f));
  EXPECT_EQ(editor.radio->GetButtonBounds(2).W(), 14.f);
  EXPECT_FLOAT_EQ(editor.radio->GetButtonBounds(2).MW(), 30.5f);

  editor.Click(90, 150); // the text of "1-Band"
  EXPECT_EQ(editor.radio->GetSelectedIdx(), 2);
  EXPECT_EQ(editor.dlg.GetParam(kBands)->Value(), 2.);
  ASSERT_TRUE(editor.radio->IsAnimating());

  // clockMs is the clock the animation reads: 50 of 100 ms gives progress 0.5, and 100 ms ends it
  // and leaves nothing dirty.
  editor.clockMs = 50.;
  g.Draw();
  EXPECT_NEAR(editor.radio->GetAnimationProgress(), 0.5, 1e-9);
  editor.clockMs = 100.;
  g.Draw();
  EXPECT_FALSE(editor.radio->IsAnimating());
  EXPECT_FALSE(g.IsDirty());

  // The selected option is shown in the pressed colour, the others in the extra-1 grey.
  EXPECT_EQ(ReadPixel(g, 30.5f, editor.radio->GetCellBounds(2).MH()), COLOR_WHITE);
  EXPECT_EQ(ReadPixel(g, 30.5f, editor.radio->GetCellBounds(0).MH()), COLOR_GRAY);
  const auto white = [](const IColor& c) { return c.R > 200 && c.G > 200 && c.B > 200; };
  IRECT text2 = editor.radio->GetCellBounds(2);
  // Each option's text starts 21 units right of its cell's left edge, clear of the button.
  text2.L += 21.f;
  IRECT text0 = editor.radio->GetCellBounds(0);
  text0.L += 21.f;
  EXPECT_GT(CountPixels(g, text2, white), 10);
  EXPECT_EQ(CountPixels(g, text0, white), 0);
  // Left-aligned beside the button.
  EXPECT_NEAR(PixelBounds(g, text2, white).L, text2.L, 2.f);
}

TEST(RadioButtons, MouseOverFollowsTheCellUnderTheMouse)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  g.OnMouseOver(90, 110, {});
  EXPECT_EQ(g.GetMouseOverControl(), editor.radio);
  g.OnMouseOver(40, 40, {});
  EXPECT_EQ(g.GetMouseOverControl(), editor.knob);
  EXPECT_FALSE(editor.radio->GetMouseIsOver());
  g.OnMouseOver(250, 180, {}); // the background never takes the mouse-over
  EXPECT_EQ(g.GetMouseOverControl(), nullptr);
}

TEST(Render, TestEditorWithEveryControlKind)
{
  TestEditor editor;
  IGraphics& g = editor.G();
  editor.meter->SetValueFromDelegate(0.7);
  editor.dlg.GetParam(kTrim)->Set(-3.5);
  editor.dlg.SendParameterValueFromDelegate(kTrim, editor.dlg.GetParam(kTrim)->GetNormalized(), true);
  g.DisableControl(kLimiter, true);
  g.OnMouseOver(90, 110, {});
  // The picture goes to EDITOR_RENDER_DIR; more than 1000 bytes only shows that something was
  // drawn and written.
  const std::string path = std::string(EDITOR_RENDER_DIR) + "/editor_render.png";
  ASSERT_TRUE(g.WritePNG(path.c_str()));
  EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
}

} // namespace
} // namespace editor_test
