// The Windows build: resources embedded in the module, and value entry's larger text.

#include "TestEditor.h"
#include "iplug/igraphics/IGraphicsWin.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

TEST(WinResources, FoundInTheModuleByUpperCaseNameAndType)
{
  RecordingDelegate dlg;
  IGraphicsWin g(dlg, 100, 100);
  EXPECT_FALSE(g.LoadBitmap("Strip.png", 2).IsValid()); // no module handle yet
  g.SetWinModuleHandle(gHINSTANCE);
  const IBitmap strip = g.LoadBitmap("Strip.png", 2); // embedded as STRIP@2X.PNG
  ASSERT_TRUE(strip.IsValid());
  EXPECT_EQ(strip.GetScale(), 2);
  EXPECT_EQ(strip.FW(), 23);
  EXPECT_EQ(strip.FH(), 23);
  const IBitmap meter = g.LoadBitmap("Meter.png", 101); // a plain file embedded as METER@2X.PNG
  EXPECT_EQ(meter.GetScale(), 2);
  EXPECT_EQ(meter.FW(), 229);
  EXPECT_EQ(meter.FH(), 9);
  EXPECT_TRUE(g.LoadFont("Poppins-Medium", "Poppins-Medium.ttf")); // POPPINS-MEDIUM.TTF, type TTF
  EXPECT_FALSE(g.LoadFont("Poppins-Medium", "Strip@2x.ttf"));      // a name of type PNG
  EXPECT_FALSE(g.LoadBitmap("Missing.png").IsValid());
}

TEST(WinValueEntry, FieldTextIsAQuarterLargerThanTheControlText)
{
  TestEditor editor;
  editor.G().OnMouseDblClick(40, 40, {.L = true});
  ASSERT_NE(editor.G().GetTextEntry(), nullptr);
  EXPECT_FLOAT_EQ(editor.G().GetTextEntry()->text.mSize, 21.25f);
  EXPECT_FLOAT_EQ(editor.knob->GetText().mSize, 17.f);
}

} // namespace
} // namespace editor_test
