/*
 * Draws the plug-in's editor offscreen in a fixed state, so that two builds can be compared pixel
 * by pixel. RenderEditor drives the plug-in object directly: it recalls a program, feeds the
 * shared test signal through ProcessBlock, ticks the UI once and draws it. FromSurface copies the
 * cairo surface into an Image of packed 32-bit pixels. WritePNG and ReadPNG carry an Image through
 * a PNG file, and Compare measures how two Images differ.
 */
#include "EditorRender.h"

#include "Quenvara.h"
#include "Signal.h"

#include "iplug/igraphics/IGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// This is 16 blocks of kBlockFrames. The copy loop reads up to index start + i = kFrames - 1, so
// kFrames must stay a multiple of kBlockFrames.
constexpr int kFrames = 8192;
constexpr int kBlockFrames = 512;

// Rows are copied one at a time because cairo's stride may be wider than width * 4, while Image
// rows are packed with no padding.
Image FromSurface(cairo_surface_t* surface)
{
  Image image;
  cairo_surface_flush(surface);
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; y++)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width)], data + y * stride,
                static_cast<size_t>(image.width) * 4);
  return image;
}

} // namespace

Image RenderEditor()
{
  auto plug = std::make_unique<Quenvara>(iplug::InstanceInfo{});
  // The program is restored first. The parameter-reset hook then runs as it does for a preset
  // recall, and the DSP is reset, before the editor is made with no parent window.
  plug->RestorePreset(kRenderProgram);
  plug->OnParamReset(iplug::kPresetRecall);
  plug->OnReset();
  plug->OpenWindow(nullptr);

  const StereoSignal signal = MakeSignal(kFrames);
  std::vector<double> left(kBlockFrames), right(kBlockFrames);
  double* channels[] = {left.data(), right.data()};
  for (int start = 0; start < kFrames; start += kBlockFrames)
  {
    for (int i = 0; i < kBlockFrames; i++)
    {
      left[static_cast<size_t>(i)] = signal.left[static_cast<size_t>(start + i)];
      right[static_cast<size_t>(i)] = signal.right[static_cast<size_t>(start + i)];
    }
    // The same two buffers serve as input and output, so each block is processed in place once its
    // float samples have been widened to double.
    plug->ProcessBlock(channels, channels, kBlockFrames);
  }
  // A single timer tick after all 8192 frames lets the meters show what the signal left behind.
  plug->OnTimer();

  iplug::igraphics::IGraphics* ui = plug->GetUI();
  ui->Draw();
  Image image = FromSurface(ui->GetSurface());
  // The pixels have already been copied out of the surface when the window is closed.
  plug->CloseWindow();
  return image;
}

ImageDifference Compare(const Image& a, const Image& b)
{
  ImageDifference difference;
  for (size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); i++)
  {
    if (a.pixels[i] == b.pixels[i])
      continue;
    difference.differing++;
    // All four bytes are compared. For example, 0xff102030 against 0xff10202a differs only in the
    // low byte, by 0x30 - 0x2a = 6, so maxChannel becomes at least 6.
    for (int shift = 0; shift < 32; shift += 8)
      difference.maxChannel = std::max(difference.maxChannel, std::abs(static_cast<int>(a.pixels[i] >> shift & 0xff) -
                                                                         static_cast<int>(b.pixels[i] >> shift & 0xff)));
  }
  return difference;
}

bool WritePNG(const Image& image, const char* path)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; y++)
    std::memcpy(data + y * stride, &image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width)],
                static_cast<size_t>(image.width) * 4);
  // The pixels were written straight into the surface's memory, between the flush and this call,
  // so cairo must be told they changed.
  cairo_surface_mark_dirty(surface);
  const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

Image ReadPNG(const char* path)
{
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path);
  Image image;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
  {
    image = FromSurface(surface);
    // An opaque drawing is written without alpha and read back as RGB24, whose top byte is unused.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24)
      for (uint32_t& pixel : image.pixels)
        pixel |= 0xff000000u;
  }
  // On a failed read cairo still returns a surface, one in an error state, so it is destroyed on
  // both paths; on failure the image stays empty.
  cairo_surface_destroy(surface);
  return image;
}
