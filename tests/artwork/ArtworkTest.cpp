/*
 * Regenerates the editor's artwork from the plug-in's font once per suite into a temporary folder,
 * then checks it with stb_image. One test compares each image's pixel size, channel count and
 * frame count with a table and with the committed copy in the resources folder. Another classifies
 * every pixel of chosen overlay frames as transparent, veiled or drawn to match the state each
 * frame stands for. A third requires each filmstrip frame to differ byte for byte from the one
 * before. Frames are stacked vertically, so frame i starts i × (height / frames) rows down.
 */
#include "Artwork.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// QUENVARA_RESOURCES_DIR comes from the build and holds the committed images and the font.
const fs::path kResources = QUENVARA_RESOURCES_DIR;

struct Expected
{
  const char* name;
  // Sizes are of the whole strip in pixels; Knob.png's 12120 rows over 101 frames give 120 rows
  // per frame.
  int width, height, frames;
};

// The double-resolution images the editor's layout is built on.
constexpr Expected kImages[] = {
  {"Background.png", 1762, 880, 1},   {"corrMeter.png", 459, 1818, 101},  {"widthMeter.png", 480, 10530, 81},
  {"MeterMask.png", 486, 1098, 3},    {"BassOvl.png", 450, 80, 2},        {"XoverOvl.png", 144, 1128, 3},
  {"widthKnob.png", 37, 68, 1},       {"widthKnobBkg.png", 485, 120, 1},  {"Knob.png", 120, 12120, 101},
  {"trimKnob.png", 120, 12120, 101},  {"limiterBtn.png", 47, 94, 2},
};

struct Size
{
  int width = 0, height = 0, channels = 0;
};

Size SizeOf(const fs::path& file)
{
  Size size;
  stbi_info(file.c_str(), &size.width, &size.height, &size.channels);
  return size;
}

struct Pixels
{
  int width = 0, height = 0;
  // Owns stb's decoded buffer and frees it with stbi_image_free; it stays null when loading fails,
  // which the tests assert against.
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};

  // Rows are width × 4 bytes because Load always asks stb for four components.
  const unsigned char* Row(int y) const { return rgba.get() + static_cast<size_t>(y) * width * 4; }
};

Pixels Load(const fs::path& file)
{
  Pixels p;
  int channels = 0;
  // Requesting 4 components gives RGBA whatever the file stores; the file's own channel count
  // lands in channels and is not used.
  p.rgba.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

class ArtworkTest : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // The process id in the folder name keeps runs in parallel processes from sharing a folder.
    sFolder = fs::temp_directory_path() / ("quenvara_artwork_" + std::to_string(getpid()));
    artwork::WriteArtwork(kResources / "Poppins-Medium.ttf", sFolder);
  }
  static void TearDownTestSuite() { fs::remove_all(sFolder); }

  static fs::path sFolder;
};

fs::path ArtworkTest::sFolder;

TEST_F(ArtworkTest, RegeneratedImagesHaveTheLayoutsSizesAndMatchTheCommittedOnes)
{
  // Equal counts, plus each table entry found below, mean the generator draws no image the table
  // does not list.
  ASSERT_EQ(artwork::Images().size(), std::size(kImages));
  for (const Expected& image : kImages)
  {
    SCOPED_TRACE(image.name);
    const auto drawn = std::ranges::find_if(artwork::Images(),
                                            [&](const artwork::Image& i) { return i.name == std::string(image.name); });
    ASSERT_NE(drawn, artwork::Images().end());
    EXPECT_EQ(drawn->frames, image.frames);

    const Size regenerated = SizeOf(sFolder / image.name);
    EXPECT_EQ(regenerated.width, image.width);
    EXPECT_EQ(regenerated.height, image.height);
    EXPECT_EQ(regenerated.channels, 4);

    const Size committed = SizeOf(kResources / image.name);
    EXPECT_EQ(committed.width, regenerated.width);
    EXPECT_EQ(committed.height, regenerated.height);
    EXPECT_EQ(committed.channels, 4);
  }
}

enum class Cover
{
  kEmpty,     // fully transparent
  kVeil,      // black at opacity 153 everywhere
  kUpperVeil, // the veil over the upper half, transparent below
  kDrawn,     // something visible
};

struct OverlayCase
{
  const char* name;
  int frames, frame;
  Cover cover;
};

// The overlays the editor switches by band count and bass mono.
constexpr OverlayCase kOverlays[] = {
  {"MeterMask.png", 3, 0, Cover::kVeil},   {"MeterMask.png", 3, 1, Cover::kUpperVeil},
  {"MeterMask.png", 3, 2, Cover::kEmpty},  {"XoverOvl.png", 3, 0, Cover::kEmpty},
  {"XoverOvl.png", 3, 1, Cover::kDrawn},   {"XoverOvl.png", 3, 2, Cover::kDrawn},
  {"BassOvl.png", 2, 0, Cover::kDrawn},    {"BassOvl.png", 2, 1, Cover::kEmpty},
};

TEST_F(ArtworkTest, OverlayFramesCoverWhatTheirStateShows)
{
  for (const OverlayCase& c : kOverlays)
  {
    SCOPED_TRACE(std::string(c.name) + " frame " + std::to_string(c.frame));
    const Pixels p = Load(sFolder / c.name);
    ASSERT_NE(p.rgba, nullptr);
    // Integer division gives each frame's rows, e.g. MeterMask.png has 1098 / 3 = 366.
    const int frameH = p.height / c.frames;
    int veiled = 0, transparent = 0, other = 0, veiledBelowHalf = 0;
    for (int y = 0; y < frameH; y++)
    {
      const unsigned char* row = p.Row(c.frame * frameH + y);
      for (int x = 0; x < p.width; x++)
      {
        const unsigned char* px = row + x * 4;
        if (px[3] == 0)
          transparent++;
        else if (px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 153)
          veiled++, veiledBelowHalf += y >= frameH / 2;
        else
          other++;
      }
    }
    const int all = p.width * frameH;
    switch (c.cover)
    {
      case Cover::kEmpty: EXPECT_EQ(transparent, all); break;
      case Cover::kVeil: EXPECT_EQ(veiled, all); break;
      case Cover::kUpperVeil:
        // The upper veil must cover exactly half the pixels, none of them in the lower half, with
        // the rest transparent.
        EXPECT_EQ(veiled, all / 2);
        EXPECT_EQ(veiledBelowHalf, 0);
        EXPECT_EQ(transparent, all / 2);
        break;
      case Cover::kDrawn: EXPECT_GT(other, 0); break;
    }
  }
}

TEST_F(ArtworkTest, EveryFrameDiffersFromTheOneBefore)
{
  for (const Expected& image : kImages)
  {
    SCOPED_TRACE(image.name);
    const Pixels p = Load(sFolder / image.name);
    ASSERT_NE(p.rgba, nullptr);
    // Bytes per frame, e.g. widthMeter.png: 480 × (10530 / 81 = 130) × 4 = 249600; adjacent frames
    // are compared with memcmp.
    const size_t frameBytes = static_cast<size_t>(p.width) * (p.height / image.frames) * 4;
    for (int i = 1; i < image.frames; i++)
      EXPECT_NE(std::memcmp(p.rgba.get() + (i - 1) * frameBytes, p.rgba.get() + i * frameBytes, frameBytes), 0)
        << "frame " << i;
  }
}

} // namespace
