// Value entry: the field a double-click opens, and what typed text does.

#include "TestEditor.h"

#include <gtest/gtest.h>

#include <optional>

namespace editor_test {
namespace {

// The 40 × 16 unit field is centred on the knob's centre (40, 40), giving 20…60 by 32…48. It keeps
// the control's font and size but is centred vertically.
TEST(ValueEntry, DoubleClickOpensASevenCharacterFieldCentredOnTheKnob)
{
  TestEditor editor;
  editor.dlg.GetParam(kTrim)->Set(-3.5);
  editor.G().OnMouseDblClick(40, 40, {.L = true});
  const IGraphics::TextEntry* entry = editor.G().GetTextEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->bounds, IRECT(20, 32, 60, 48));
  EXPECT_EQ(entry->initialText, "-3.5"); // without the unit
  EXPECT_EQ(entry->maxLength, 7);
  EXPECT_EQ(entry->text.mFont, "Poppins-Medium");
  EXPECT_FLOAT_EQ(entry->text.mSize, 17.f);
  EXPECT_EQ(entry->text.mVAlign, EVAlign::Middle);
  EXPECT_FLOAT_EQ(editor.knob->GetText().mSize, 17.f);

  // The release of the double-click reaches no control.
  editor.dlg.mEvents.clear();
  // A fresh log here shows the release sends nothing; the double-click itself may have logged
  // events.
  editor.G().OnMouseUp(40, 40, {.L = true});
  EXPECT_TRUE(editor.dlg.mEvents.empty());
}

// The track image runs from 100 to 342, so its centre is 221 and the field is 201…241. The text is
// the default 0.5 shown in a 0–200 % range.
TEST(ValueEntry, DoubleClickOnTheSliderCentresTheFieldOnTheTrackImage)
{
  TestEditor editor;
  editor.G().OnMouseDblClick(200, 20, {.L = true});
  ASSERT_NE(editor.G().GetTextEntry(), nullptr);
  EXPECT_EQ(editor.G().GetTextEntry()->bounds, IRECT(201, 32, 241, 48));
  EXPECT_EQ(editor.G().GetTextEntry()->initialText, "100.0");
}

// nullopt stands for no events at all, not for a value of zero.
struct TypedCase
{
  const char* typed;
  std::optional<double> sent; // normalised width, 0…200 %
};

// Each case gets a fresh editor, so a value sent by one case cannot change the next one's starting
// 0.5. For example, "150" gives 150 / 200 = 0.75, "250" clamps to 1, and "100" equals 0.5, so
// nothing is sent.
TEST(ValueEntry, TypedTextIsReadConstrainedAndAppliedOnlyWhenItChangesTheValue)
{
  const TypedCase cases[] = {
    {"150", 0.75},
    {"150 %", 0.75},
    {"250", 1.},    // beyond the range: the nearest limit
    {"-5", 0.},
    {"100", std::nullopt}, // the current value
    {"abc", std::nullopt},
    {"", std::nullopt},
    {"12.34567", std::nullopt}, // 8 characters: longer than the field takes
    {"nan", std::nullopt},
    {"inf", std::nullopt},
    {"-inf", std::nullopt},
    {"1e999", std::nullopt},
  };
  for (const TypedCase& c : cases)
  {
    TestEditor editor;
    editor.G().OnMouseDblClick(200, 20, {.L = true});
    editor.dlg.mEvents.clear();
    editor.G().SetControlValueAfterTextEdit(c.typed);
    // Whatever is typed, the field closes.
    EXPECT_EQ(editor.G().GetTextEntry(), nullptr);
    if (c.sent)
    {
      ASSERT_EQ(editor.dlg.mEvents.size(), 3u) << c.typed;
      EXPECT_EQ(editor.dlg.mEvents[0].kind, Event::Begin);
      EXPECT_EQ(editor.dlg.mEvents[1].kind, Event::Send);
      EXPECT_NEAR(editor.dlg.mEvents[1].value, *c.sent, 1e-12) << c.typed;
      EXPECT_EQ(editor.dlg.mEvents[2].kind, Event::End);
      EXPECT_NEAR(editor.slider->GetValue(), *c.sent, 1e-12) << c.typed;
    }
    else
    {
      EXPECT_TRUE(editor.dlg.mEvents.empty()) << c.typed;
      EXPECT_EQ(editor.slider->GetValue(), 0.5) << c.typed;
    }
  }
}

// A parameter with enumerated values opens a menu instead of a text field, with the current item
// checked. Index −1 dismisses it and sends nothing. Item 2 of three gives 1 normalised and 2 as
// the parameter value.
TEST(ValueEntry, EnumeratedParameterOpensAMenuOfItsTexts)
{
  TestEditor editor;
  editor.radio->SetDisablePrompt(false);
  editor.radio->PromptUserInput(0);
  const IGraphics::PopupMenu* menu = editor.G().GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(editor.G().GetTextEntry(), nullptr);
  EXPECT_EQ(menu->items, (std::vector<std::string>{"3-Bands", "2-Bands", "1-Band"}));
  EXPECT_EQ(menu->checkedItem, 0);

  editor.G().SetControlValueAfterPopupMenu(-1); // dismissed
  EXPECT_TRUE(editor.dlg.mEvents.empty());

  editor.radio->PromptUserInput(0);
  editor.G().SetControlValueAfterPopupMenu(2);
  EXPECT_EQ(editor.radio->GetValue(), 1.);
  EXPECT_EQ(editor.dlg.GetParam(kBands)->Value(), 2.);
}

// With no text style, the field keeps the loaded font and size but uses black text on white,
// centred both ways. The default label and value texts are checked to differ in vertical alignment
// from the field.
TEST(ValueEntry, AControlWithoutATextStylePromptsInTheFrameworkDefault)
{
  TestEditor editor;
  auto* plain = editor.G().AttachControl(new IBitmapControl(200, 130, editor.G().LoadBitmap("Knob.png", 101), kTrim));
  plain->SetDisablePrompt(false);
  plain->PromptUserInput(0);
  ASSERT_NE(editor.G().GetTextEntry(), nullptr);
  const IText& text = editor.G().GetTextEntry()->text;
  EXPECT_EQ(text.mFont, "Poppins-Medium");
  EXPECT_FLOAT_EQ(text.mSize, 17.f);
  EXPECT_EQ(text.mFGColor, COLOR_BLACK);
  EXPECT_EQ(text.mTextEntryBGColor, COLOR_WHITE);
  EXPECT_EQ(text.mTextEntryFGColor, COLOR_BLACK);
  EXPECT_EQ(text.mAlign, EAlign::Center);
  EXPECT_EQ(text.mVAlign, EVAlign::Middle);
  EXPECT_FLOAT_EQ(DEFAULT_LABEL_TEXT.mSize, 22.f);
  EXPECT_EQ(DEFAULT_LABEL_TEXT.mVAlign, EVAlign::Top);
  EXPECT_EQ(DEFAULT_VALUE_TEXT.mVAlign, EVAlign::Bottom);
}

// None of these opens anything: the meter has no parameter, the radio keeps prompts disabled by
// default, and the knob is asked with kNoValIdx.
TEST(ValueEntry, ControlsWithoutAParameterOrWithPromptsDisabledOpenNothing)
{
  TestEditor editor;
  editor.meter->SetDisablePrompt(false);
  editor.meter->PromptUserInput(0);
  editor.radio->PromptUserInput(0); // the framework's default: prompts disabled
  editor.knob->PromptUserInput(kNoValIdx);
  EXPECT_EQ(editor.G().GetTextEntry(), nullptr);
  EXPECT_EQ(editor.G().GetPopupMenu(), nullptr);
}

} // namespace
} // namespace editor_test
