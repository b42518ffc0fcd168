// What a press, drag, release, double-click and wheel do to the own knob and slider, and what the
// host and the plug-in hear of it.

#include "TestEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace editor_test {
namespace {

// Left button with Alt: on a press it resets the control to its default. The drags that follow use
// kLeft alone.
constexpr IMouseMod kAlt{.L = true, .A = true};
constexpr IMouseMod kLeft{.L = true};
constexpr double kEps = 1e-9;

/** The knob's mouse target is (10, 10, 70, 70); the slider's handle strip (100, 10, 342.5, 44)
 *  with its 242-unit track at x 100 and an 18-unit handle. */
class OwnControls : public testing::Test
{
protected:
  // Both parameters start at 0.2 and the event log is emptied, so each expected event list holds
  // only the test's own gesture.
  void SetUp() override
  {
    SetParam(kTrim, 0.2);
    SetParam(kWidth, 0.2);
    editor.dlg.mEvents.clear();
  }

  // Setting the parameter alone does not move the control. Sending the value as if from the
  // plug-in is what shows it on the knob or slider.
  void SetParam(int idx, double normalized)
  {
    editor.dlg.GetParam(idx)->SetNormalized(normalized);
    editor.dlg.SendParameterValueFromDelegate(idx, normalized, true);
  }

  std::vector<Event>& Events() { return editor.dlg.mEvents; }

  TestEditor editor;
};

// Events are compared by index. The size check is an ASSERT so a short list stops the test before
// it is indexed past its end. Values get 1e-6 because slider values come from float coordinates.
void ExpectEvents(const std::vector<Event>& actual, const std::vector<Event>& expected)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); i++)
  {
    EXPECT_EQ(actual[i].kind, expected[i].kind) << "event " << i;
    EXPECT_EQ(actual[i].paramIdx, expected[i].paramIdx) << "event " << i;
    EXPECT_NEAR(actual[i].value, expected[i].value, 1e-6) << "event " << i;
  }
}

// The Alt press jumps the knob to 0.5, yet the drag builds on 0.2, the value before the press. The
// release sends the last value a second time before End.
TEST_F(OwnControls, KnobAltClickSetsTheDefaultAndTheDragGoesOnFromTheValueBefore)
{
  IGraphics& g = editor.G();
  g.OnMouseDown(40, 40, kAlt);
  EXPECT_NEAR(editor.knob->GetValue(), 0.5, kEps); // 0 dB of −12…12
  g.OnMouseDrag(40, 25, 0, -15, kLeft);            // a quarter of the 60-unit height, at gearing 4
  // 15 units up over the 60-unit knob at gearing 4: 0.2 + 15 / 60 / 4 = 0.2625.
  const double dragged = 0.2 + 15. / 60. / 4.;
  EXPECT_NEAR(editor.knob->GetValue(), dragged, kEps);
  g.OnMouseUp(40, 25, kLeft);
  ExpectEvents(Events(), {{Event::Begin, kTrim}, {Event::Send, kTrim, 0.5}, {Event::Send, kTrim, dragged},
                          {Event::Send, kTrim, dragged}, {Event::End, kTrim}});
}

// Unlike the knob, the slider's drag continues from the default. 22.4 units is a tenth of the 224
// units the handle centre travels (242 − 18), so 0.5 + 0.1 = 0.6.
TEST_F(OwnControls, SliderAltClickSetsTheDefaultAndTheDragGoesOnFromIt)
{
  IGraphics& g = editor.G();
  g.OnMouseDown(150, 20, kAlt);
  EXPECT_NEAR(editor.slider->GetValue(), 0.5, kEps); // 100 %
  g.OnMouseDrag(172.4f, 20, 22.4f, 0, kLeft);           // a tenth of track minus handle, 242 − 18
  EXPECT_NEAR(editor.slider->GetValue(), 0.6, 1e-6);
  g.OnMouseUp(172.4f, 20, kLeft);
  ExpectEvents(Events(), {{Event::Begin, kWidth}, {Event::Send, kWidth, 0.5}, {Event::Send, kWidth, 0.6},
                          {Event::Send, kWidth, 0.6}, {Event::End, kWidth}});
}

// The value is (x − 109) / 224, clamped to 0…1 and rounded to thousandths. For example, 150 gives
// 41 / 224 ≈ 0.18304, kept as 0.183, and 221 gives exactly 0.5.
TEST_F(OwnControls, SliderPressPutsTheHandleCentreUnderTheMouse)
{
  struct Case
  {
    float x;
    double value;
  };
  // Half a handle (9 units) in from either end of the track gives 0 and 1.
  const Case cases[] = {{100.f, 0.}, {108.9f, 0.}, {109.f, 0.}, {221.f, 0.5}, {150.f, 0.183},
                        {333.f, 1.}, {333.1f, 1.}, {342.4f, 1.}};
  for (const Case& c : cases)
  {
    editor.Click(c.x, 20);
    const double v = editor.slider->GetValue();
    EXPECT_NEAR(v, c.value, kEps) << "x " << c.x;
    EXPECT_NEAR(v * 1000., std::round(v * 1000.), 1e-6) << "x " << c.x;
    // Only between 109 and 333 can the handle centre follow the mouse; outside that range it stops
    // at an end.
    if (c.x >= 109.f && c.x <= 333.f)
    {
      EXPECT_NEAR(editor.slider->GetHandleBounds().MW(), c.x, 0.15) << "x " << c.x;
    }
  }
}

// A knob press without movement sends nothing, so its one Send of 0.2 comes from the release. The
// slider press snaps 221 to 0.5 and sends it, and the release sends it again.
TEST_F(OwnControls, EveryReleaseSendsTheValueOnceMoreBeforeTheGestureEnds)
{
  editor.Click(40, 40);
  ExpectEvents(Events(), {{Event::Begin, kTrim}, {Event::Send, kTrim, 0.2}, {Event::End, kTrim}});
  Events().clear();
  editor.Click(221, 20);
  ExpectEvents(Events(), {{Event::Begin, kWidth}, {Event::Send, kWidth, 0.5}, {Event::Send, kWidth, 0.5},
                          {Event::End, kWidth}});
}

// Without modifiers a knob drag gives 0.0625, a slider drag 0.1 and a wheel step 0.01. Shift or
// Ctrl divides each by ten.
TEST_F(OwnControls, ShiftOrCtrlDragsAndWheelStepsAreTenTimesFiner)
{
  struct Case
  {
    IMouseMod mod;
    double knobDrag, sliderDrag, wheel;
  };
  const Case cases[] = {
    {{.L = true}, 15. / 60. / 4., 22.4 / 224., 0.01},
    {{.L = true, .S = true}, 15. / 60. / 40., 22.4 / 2240., 0.001},
    {{.L = true, .C = true}, 15. / 60. / 40., 22.4 / 2240., 0.001},
  };
  IGraphics& g = editor.G();
  for (const Case& c : cases)
  {
    // Reset because the previous case's drags and wheel moved both values.
    SetParam(kTrim, 0.2);
    SetParam(kWidth, 0.2);
    g.OnMouseDown(40, 40, c.mod);
    g.OnMouseDrag(40, 25, 0, -15, c.mod);
    g.OnMouseUp(40, 25, c.mod);
    EXPECT_NEAR(editor.knob->GetValue(), 0.2 + c.knobDrag, 1e-6);
    // 109 + 0.2 × 224 = 153.8, so the press lands exactly on 0.2 and the 22.4-unit drag adds only
    // the case's amount.
    g.OnMouseDown(153.8f, 20, c.mod); // snaps to 0.2 first
    g.OnMouseDrag(176.2f, 20, 22.4f, 0, c.mod);
    g.OnMouseUp(176.2f, 20, c.mod);
    EXPECT_NEAR(editor.slider->GetValue(), 0.2 + c.sliderDrag, 1e-6);

    SetParam(kTrim, 0.2);
    SetParam(kWidth, 0.2);
    // One wheel step up on the knob and one down on the slider. The parameter check shows the step
    // reaches the delegate, not only the control.
    g.OnMouseWheel(40, 40, c.mod, 1.f);
    g.OnMouseWheel(200, 20, c.mod, -1.f);
    EXPECT_NEAR(editor.knob->GetValue(), 0.2 + c.wheel, 1e-6);
    EXPECT_NEAR(editor.slider->GetValue(), 0.2 - c.wheel, 1e-6);
    EXPECT_NEAR(editor.dlg.GetParam(kTrim)->GetNormalized(), 0.2 + c.wheel, 1e-6);
  }
}

// Reaching 1 from 0.2 takes 0.8 × 60 × 4 = 192 units, so 540 up clamps at 1 and 1000 down clamps
// at 0.
TEST_F(OwnControls, DragsClampAtTheEndsAndNeverHideTheCursor)
{
  IGraphics& g = editor.G();
  g.OnMouseDown(40, 40, kLeft);
  g.OnMouseDrag(40, -500, 0, -540, kLeft);
  EXPECT_FALSE(g.IsCursorHidden());
  EXPECT_EQ(editor.knob->GetValue(), 1.);
  g.OnMouseDrag(40, 500, 0, 1000, kLeft);
  EXPECT_EQ(editor.knob->GetValue(), 0.);
  g.OnMouseUp(40, 500, kLeft);
}

// While the mouse holds the knob, the plug-in's 0.9 is not shown. After the release the same value
// reaches the knob.
TEST_F(OwnControls, ValueFromThePluginDoesNotMoveAControlTheMouseHolds)
{
  IGraphics& g = editor.G();
  g.OnMouseDown(40, 40, kLeft);
  editor.dlg.SendParameterValueFromDelegate(kTrim, 0.9, true);
  EXPECT_NEAR(editor.knob->GetValue(), 0.2, kEps);
  g.OnMouseUp(40, 40, kLeft);
  editor.dlg.SendParameterValueFromDelegate(kTrim, 0.9, true);
  EXPECT_NEAR(editor.knob->GetValue(), 0.9, kEps);
}

// The right click yields only a ContextMenu event for the knob's parameter. There is no Begin or
// Send, and the value stays 0.2.
TEST_F(OwnControls, RightClickAsksTheHostForItsMenuAndReachesNoControl)
{
  IGraphics& g = editor.G();
  g.OnMouseDown(40, 40, {.R = true});
  g.OnMouseUp(40, 40, {.R = true});
  ExpectEvents(Events(), {{Event::ContextMenu, kTrim}});
  EXPECT_NEAR(editor.knob->GetValue(), 0.2, kEps);
}

} // namespace
} // namespace editor_test
