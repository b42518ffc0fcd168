#pragma once
// Quenvara's editor drawn offscreen in a known state, by the plug-in's VST2 build: the program
// "Vinyl Prep", the test signal played through, one UI tick for the meters.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Image
{
  int width = 0, height = 0;
  std::vector<uint32_t> pixels; // premultiplied ARGB, row by row
};

constexpr int kRenderProgram = 4;

Image RenderEditor();

struct ImageDifference
{
  size_t differing = 0; // pixels
  int maxChannel = 0;   // the largest difference in a colour or alpha channel, of 255
};

/** How two images of the same size differ. */
ImageDifference Compare(const Image& a, const Image& b);
bool WritePNG(const Image& image, const char* path);
/** An image from a PNG file; empty when it cannot be read. */
Image ReadPNG(const char* path);
