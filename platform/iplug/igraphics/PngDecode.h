#pragma once
// Decoding the editor's PNG images.

#include <cairo.h>

#include <vector>

namespace iplug::igraphics {

/** Decodes a PNG into a Cairo image surface (premultiplied native-endian ARGB); null on failure. */
cairo_surface_t* DecodePNG(const std::vector<unsigned char>& data);

} // namespace iplug::igraphics
