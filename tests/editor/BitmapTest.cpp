// Image loading and the frame a filmstrip shows for a value.

#include "TestEditor.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

struct FrameSizeCase
{
  int pxW, pxH, frames, fw, fh;
};

// Frame size is the pixel size divided by the scale of 2, then truncated: the meter's 1818 / 101 =
// 18 rows per frame give 9 units, and 459 / 2 = 229.5 gives 229.
TEST(IBitmap, FrameSizeDropsRemaindersOfDoubleResolutionImages)
{
  TestEditor editor;
  const FrameSizeCase cases[] = {
    {47, 94, 2, 23, 23},     // a button: 23.5 units wide becomes 23
    {459, 1818, 101, 229, 9}, // the correlation meter
    {37, 68, 1, 18, 34},     // the slider handle
    {485, 120, 1, 242, 60},  // the slider track
  };
  int i = 0;
  for (const FrameSizeCase& c : cases)
  {
    const std::string name = "Case" + std::to_string(i++) + ".png";
    // The strip is written under the "@2x" name but loaded by the plain name, which is why the
    // scale must come out as 2.
    WriteStrip(editor.bundle.Resources() / (name.substr(0, name.size() - 4) + "@2x.png"), c.pxW, c.pxH, c.frames, FrameColor);
    const IBitmap bitmap = editor.G().LoadBitmap(name.c_str(), c.frames);
    ASSERT_TRUE(bitmap.IsValid()) << name;
    EXPECT_EQ(bitmap.GetScale(), 2) << name;
    EXPECT_EQ(bitmap.FW(), c.fw) << name;
    EXPECT_EQ(bitmap.FH(), c.fh) << name;
  }
}

TEST(IBitmap, CacheDecodesEachImageOnce)
{
  TestEditor editor;
  const IBitmap a = editor.G().LoadBitmap("Knob.png", 101);
  const IBitmap b = editor.G().LoadBitmap("Knob.png", 101);
  // The same API bitmap for both loads shows the second load came from the cache, not a second
  // decode.
  EXPECT_EQ(a.GetAPIBitmap(), b.GetAPIBitmap());
}

struct FrameCase
{
  double value;
  int frame;
};

// frame = 1 + whole part of ((N − 1) × value + 0.5), for N = 101.
constexpr FrameCase kFrameCases[] = {
  {0., 1}, {0.0049, 1}, {0.0051, 2}, {0.5, 51}, {0.9949, 100}, {0.9951, 101}, {1., 101},
};

TEST(Filmstrip, BitmapControlShowsTheFrameOfItsValue)
{
  TestEditor editor;
  const IRECT r = editor.meter->GetRECT();
  // Tracing 0.0049: 100 × 0.0049 + 0.5 = 0.99, whole part 0, frame 1; 0.0051 gives 1.01, hence
  // frame 2.
  for (const FrameCase& c : kFrameCases)
  {
    editor.meter->SetValueFromDelegate(c.value);
    // The colour at the meter's centre encodes its frame number in its red channel.
    EXPECT_EQ(FrameOfColor(ReadPixel(editor.G(), r.MW(), r.MH())), c.frame) << "value " << c.value;
  }
}

TEST(Filmstrip, KnobShowsTheFrameOfItsValue)
{
  TestEditor editor;
  for (const FrameCase& c : kFrameCases)
  {
    editor.knob->SetValueFromDelegate(c.value);
    EXPECT_EQ(FrameOfColor(ReadPixel(editor.G(), 40, 30)), c.frame) << "value " << c.value;
  }
}

TEST(Filmstrip, ThreeFrameStripsRoundToTheNearestFrame)
{
  TestEditor editor;
  WriteStrip(editor.bundle.Resources() / "Mask@2x.png", 20, 60, 3, FrameColor);
  auto* mask = editor.G().AttachControl(new IBitmapControl(200, 150, editor.G().LoadBitmap("Mask.png", 3)));
  // With N = 3 the formula is 1 + whole part of (2 × value + 0.5): 0.2499 gives 0.9998 and frame
  // 1, while 0.25 gives exactly 1.0 and frame 2.
  const FrameCase cases[] = {{0., 1}, {0.2499, 1}, {0.25, 2}, {0.5, 2}, {0.7499, 2}, {0.75, 3}, {1., 3}};
  for (const FrameCase& c : cases)
  {
    mask->SetValueFromDelegate(c.value);
    EXPECT_EQ(FrameOfColor(ReadPixel(editor.G(), 205, 155)), c.frame) << "value " << c.value;
  }
}

} // namespace
} // namespace editor_test
