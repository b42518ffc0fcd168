// PNG images into Cairo's pixel format, through stb_image. Pure work on fresh buffers on one thread,
// run over millions of pixels at every editor opening: the sanitizer builds leave it uninstrumented.

#include "PngDecode.h"

#include <stb/stb_image.h>

#include <cstdint>

namespace iplug::igraphics {

cairo_surface_t* DecodePNG(const std::vector<unsigned char>& data)
{
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &channels, 4);
  if (!pixels)
    return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
  {
    stbi_image_free(pixels);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* dst = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; y++)
  {
    auto* row = reinterpret_cast<uint32_t*>(dst + y * stride);
    for (int x = 0; x < w; x++)
    {
      const unsigned char* p = pixels + 4 * (y * w + x);
      const uint32_t a = p[3];
      const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | premultiply(p[0]) << 16 | premultiply(p[1]) << 8 | premultiply(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  stbi_image_free(pixels);
  return surface;
}

} // namespace iplug::igraphics
