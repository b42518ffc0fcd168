/*
 * Lists each editor PNG with its pixel size, frame count and drawing function, and writes them
 * all. WriteArtwork loads the font once, makes a strip for each entry, lets that entry's function
 * draw every frame and writes the file into the folder.
 */
#include "Artwork.h"

namespace artwork {

const std::array<Image, 11>& Images()
{
  // Each height must be a whole multiple of its frame count, or Strip throws: 10530 px over 81
  // frames gives 130 px per frame.
  static const std::array<Image, 11> images{{
    {"Background.png", 1762, 880, 1, DrawBackground},
    {"corrMeter.png", 459, 1818, 101, DrawCorrMeter},
    {"widthMeter.png", 480, 10530, 81, DrawWidthMeter},
    {"MeterMask.png", 486, 1098, 3, DrawMeterMask},
    {"BassOvl.png", 450, 80, 2, DrawBassOverlay},
    {"XoverOvl.png", 144, 1128, 3, DrawXoverOverlay},
    {"widthKnob.png", 37, 68, 1, DrawSliderHandle},
    {"widthKnobBkg.png", 485, 120, 1, DrawSliderTrack},
    {"Knob.png", 120, 12120, 101, DrawKnob},
    {"trimKnob.png", 120, 12120, 101, DrawTrimKnob},
    {"limiterBtn.png", 47, 94, 2, DrawButton},
  }};
  return images;
}

void WriteArtwork(const std::filesystem::path& fontFile, const std::filesystem::path& folder)
{
  const Font font(fontFile);
  std::filesystem::create_directories(folder);
  for (const Image& image : Images())
  {
    Strip strip(image.widthPx, image.heightPx, image.frames);
    image.draw(strip, font);
    strip.Write(folder / image.name);
  }
}

} // namespace artwork
