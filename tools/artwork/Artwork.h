#pragma once
// The eleven images of the editor, each drawn into a strip of its exact pixel size and frame count.

#include "Canvas.h"

#include <array>
#include <filesystem>

namespace artwork {

struct Image
{
  const char* name;
  int widthPx, heightPx, frames;
  void (*draw)(Strip&, const Font&);
};

const std::array<Image, 11>& Images();

// Draws every image with the given font and writes it into the folder under its name.
void WriteArtwork(const std::filesystem::path& fontFile, const std::filesystem::path& folder);

// The drawing of each image; frame i of an n-frame strip shows the value i / (n - 1).
void DrawBackground(Strip&, const Font&);
void DrawCorrMeter(Strip&, const Font&);
void DrawWidthMeter(Strip&, const Font&);
void DrawMeterMask(Strip&, const Font&);
void DrawBassOverlay(Strip&, const Font&);
void DrawXoverOverlay(Strip&, const Font&);
void DrawSliderHandle(Strip&, const Font&);
void DrawSliderTrack(Strip&, const Font&);
void DrawKnob(Strip&, const Font&);
void DrawTrimKnob(Strip&, const Font&);
void DrawButton(Strip&, const Font&);

} // namespace artwork
