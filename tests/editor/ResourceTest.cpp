// Where the macOS graphics object finds images and fonts.

#include "EditorTestSupport.h"
#include "iplug/igraphics/IGraphicsMac.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace editor_test {
namespace {

// For its lifetime, HOME points at dir. Afterwards the saved value is restored, or HOME is unset
// when there was none or it was empty.
struct HomeFolder
{
  explicit HomeFolder(const std::filesystem::path& dir)
  {
    if (const char* home = std::getenv("HOME"))
      mSaved = home;
    setenv("HOME", dir.c_str(), 1);
  }
  ~HomeFolder()
  {
    if (mSaved.empty())
      unsetenv("HOME");
    else
      setenv("HOME", mSaved.c_str(), 1);
  }
  std::string mSaved;
};

TEST(MacResources, FoundInTheBundleOfTheBundleID)
{
  TestBundle bundle;
  // The 120 × 240 double-resolution strip has 2 frames, so each frame is 60 × 60 units.
  WriteStrip(bundle.Resources() / "Knob@2x.png", 120, 240, 2, FrameColor);
  std::filesystem::copy_file(TestFontPath(), bundle.Resources() / "Poppins-Medium.ttf");
  RecordingDelegate dlg;
  IGraphicsMac g(dlg, 100, 100);
  g.SetBundleID(bundle.mBundleID.c_str());
  EXPECT_EQ(std::string(g.GetBundleID()), bundle.mBundleID);
  const IBitmap knob = g.LoadBitmap("Knob.png", 2);
  ASSERT_TRUE(knob.IsValid());
  EXPECT_EQ(knob.FW(), 60);
  EXPECT_EQ(knob.FH(), 60);
  EXPECT_TRUE(g.LoadFont("Poppins-Medium", "Poppins-Medium.ttf"));

  // Under an unknown bundle ID no image is found, and the result is an invalid bitmap.
  g.SetBundleID("com.test.unknown");
  EXPECT_FALSE(g.LoadBitmap("Other.png").IsValid());
}

// Only the plain image exists, so the request for double resolution loads it at scale 1, with
// 23-unit frames.
TEST(MacResources, OneResolutionImagesAreUsedWhenNoOtherIsThere)
{
  TestBundle bundle;
  WriteStrip(bundle.Resources() / "Button.png", 23, 46, 2, FrameColor);
  RecordingDelegate dlg;
  IGraphicsMac g(dlg, 100, 100);
  g.SetBundleID(bundle.mBundleID.c_str());
  const IBitmap button = g.LoadBitmap("Button.png", 2);
  EXPECT_EQ(button.GetScale(), 1);
  EXPECT_EQ(button.FW(), 23);
  EXPECT_EQ(button.FH(), 23);
}

// Nothing is in a bundle, so the image is found only once the sub-path leads to
// HOME/Music/Quenvara/Resources. The 40-pixel strip at double resolution over 2 frames gives
// frames 10 units high.
TEST(MacResources, FallBackToTheMusicFolderOfTheSharedSubPath)
{
  TestBundle bundle; // a temporary folder to stand in for the user's home
  const HomeFolder home(bundle.mDir);
  const auto shared = bundle.mDir / "Music" / "Quenvara" / "Resources";
  WriteStrip(shared / "Meter@2x.png", 20, 40, 2, FrameColor);
  std::filesystem::copy_file(TestFontPath(), shared / "Poppins-Medium.ttf");

  RecordingDelegate dlg;
  IGraphicsMac g(dlg, 100, 100);
  g.SetBundleID("com.test.notloaded");
  EXPECT_FALSE(g.LoadBitmap("Meter.png", 2).IsValid());
  g.SetSharedResourcesSubPath("Quenvara");
  EXPECT_EQ(std::string(g.GetSharedResourcesSubPath()), "Quenvara");
  EXPECT_EQ(g.LoadBitmap("Meter.png", 2).FH(), 10);
  EXPECT_TRUE(g.LoadFont("Poppins-Medium", "Poppins-Medium.ttf"));
}

} // namespace
} // namespace editor_test
