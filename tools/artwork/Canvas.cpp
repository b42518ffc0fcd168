/*
 * Provides the drawing pieces every image shares. Colour and Rect hold values in editor units. The
 * path helpers build on a cairo context, and FillVertical, SoftShadow and Well fill or stroke what
 * they build. Font loads a face through a process-wide FreeType library and lays text out glyph by
 * glyph, with optional letter spacing. Strip owns one ARGB32 surface, gives each frame its own
 * context scaled to two pixels per unit, and Write converts premultiplied pixels to straight RGBA
 * for libpng.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace artwork {

using std::numbers::pi;

Colour Colour::Mix(Colour other, double t) const
{
  // Linear blend of all four components: t 0 keeps this colour, 1 gives other, and 0.1 moves a
  // tenth of the way.
  return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

void SetColour(cairo_t* cr, Colour c)
{
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, Rect r, double radius)
{
  // A new sub-path keeps the first arc from joining the previous current point; the corners are
  // drawn clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.r - radius, r.t + radius, radius, -pi / 2, 0);
  cairo_arc(cr, r.r - radius, r.b - radius, radius, 0, pi / 2);
  cairo_arc(cr, r.l + radius, r.b - radius, radius, pi / 2, pi);
  cairo_arc(cr, r.l + radius, r.t + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double top, double bottom, Colour from, Colour to)
{
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, from.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, to.a);
  cairo_set_source(cr, gradient);
  // The fill consumes the current path.
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

void SoftShadow(cairo_t* cr, Rect r, double radius, double spread, double alpha)
{
  constexpr int kLayers = 6;
  // Outermost layer first. Each layer adds alpha / 6, so where all six overlap the shadow reaches
  // the full alpha. With spread 4, layer 6 grows by 4 units and drops 2.
  for (int i = kLayers; i >= 1; i--)
  {
    const double grow = spread * i / kLayers;
    RoundedRect(cr, r.Inset(-grow).Offset(0, grow * 0.5), radius + grow);
    SetColour(cr, Hex(0x000000, alpha / kLayers));
    cairo_fill(cr);
  }
}

void Well(cairo_t* cr, Rect r, double radius, Colour fill)
{
  RoundedRect(cr, r, radius);
  SetColour(cr, fill);
  // The path is kept so it can serve as the clip next.
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Light falls from above: the upper inner edge lies in shadow.
  RoundedRect(cr, r.Offset(0, 1.4), radius);
  cairo_set_line_width(cr, 2.6);
  SetColour(cr, Hex(0x000000, 0.55));
  cairo_stroke(cr);
  cairo_restore(cr);
  // The rim runs from half-black at the top to faint white at the bottom, on a path just outside
  // the well.
  RoundedRect(cr, r.Inset(-0.25), radius + 0.25);
  cairo_set_line_width(cr, 0.5);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, r.t, 0, r.b);
  cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(rim, 1, 1, 1, 1, 0.09);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
}

namespace {

FT_Library Library()
{
  // Initialised once, on the first call. If FreeType fails, the exception leaves the static
  // uninitialised, so a later call tries again.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0)
      throw std::runtime_error("FreeType cannot start");
    return made;
  }();
  return library;
}

// Only its address matters, as the key of the user data.
const cairo_user_data_key_t kFreeTypeFaceKey{};

void UseFont(cairo_t* cr, cairo_font_face_t* face, double size)
{
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  // Outlines unhinted, so the glyphs keep their shapes at two pixels per unit.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

double Advance(cairo_t* cr, char c)
{
  // Each char is measured as its own one-byte string, so kerning between letters plays no part.
  const char glyph[2] = {c, '\0'};
  cairo_text_extents_t extents;
  cairo_text_extents(cr, glyph, &extents);
  return extents.x_advance;
}

} // namespace

Font::Font(const std::filesystem::path& file)
{
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), file.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot read the font " + file.string());
  mFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // cairo may outlive us with the face in its cache, so it releases the FreeType face itself.
  cairo_font_face_set_user_data(mFace, &kFreeTypeFaceKey, face,
                                [](void* done) { FT_Done_Face(static_cast<FT_Face>(done)); });
}

Font::~Font()
{
  cairo_font_face_destroy(mFace);
}

double Font::Width(cairo_t* cr, std::string_view text, double size, double tracking) const
{
  cairo_save(cr);
  UseFont(cr, mFace, size);
  double width = 0.0;
  for (char c : text)
    width += Advance(cr, c) + tracking;
  cairo_restore(cr);
  // Tracking goes between letters only: advances 5 and 6 with tracking 1 sum to 13, and dropping
  // the trailing 1 gives 12. Empty text measures 0.
  return text.empty() ? 0.0 : width - tracking;
}

void Font::Text(cairo_t* cr, std::string_view text, double x, double y, double size, Align align,
                Colour colour, double tracking) const
{
  // Width is measured with the same size and tracking the drawing uses, so centring subtracts half
  // of it and right alignment subtracts all of it.
  const double width = Width(cr, text, size, tracking);
  if (align == Align::kCentre)
    x -= width * 0.5;
  else if (align == Align::kRight)
    x -= width;
  cairo_save(cr);
  UseFont(cr, mFace, size);
  SetColour(cr, colour);
  for (char c : text)
  {
    const char glyph[2] = {c, '\0'};
    // Each glyph starts at its own pen position, advanced by its width plus the tracking, matching
    // Width.
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, glyph);
    x += Advance(cr, c) + tracking;
  }
  cairo_restore(cr);
}

Strip::Strip(int widthPx, int heightPx, int frames)
  : mWidthPx(widthPx), mHeightPx(heightPx), mFrames(frames),
    mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx))
{
  // The frame count must divide the height: Knob.png's 12120 px over 101 frames gives 120 px each.
  if (frames < 1 || heightPx % frames != 0)
    throw std::invalid_argument("a strip's height must hold its frames exactly");
}

Strip::~Strip()
{
  cairo_surface_destroy(mSurface);
}

void Strip::EachFrame(const std::function<void(cairo_t*, int)>& draw)
{
  const int frameHeightPx = mHeightPx / mFrames;
  for (int i = 0; i < mFrames; i++)
  {
    // A fresh context per frame, so transforms and clips never carry over.
    cairo_t* cr = cairo_create(mSurface);
    // The offset is in pixels, applied before the scale: frame 3 of a strip with 120 px frames
    // starts 360 px down.
    cairo_translate(cr, 0, i * frameHeightPx);
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    // The clip is in units: a frame 120 px wide is 60 units wide.
    cairo_rectangle(cr, 0, 0, FrameW(), FrameH());
    cairo_clip(cr);
    draw(cr, i);
    cairo_destroy(cr);
  }
}

void Strip::Write(const std::filesystem::path& file) const
{
  // cairo's own writer drops the alpha channel of an opaque image; the editor expects RGBA throughout.
  cairo_surface_flush(mSurface);
  const unsigned char* data = cairo_image_surface_get_data(mSurface);
  const int stride = cairo_image_surface_get_stride(mSurface);
  std::vector<unsigned char> rgba(static_cast<size_t>(mWidthPx) * mHeightPx * 4);
  for (int y = 0; y < mHeightPx; y++)
  {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < mWidthPx; x++)
    {
      const std::uint32_t argb = row[x];
      const unsigned alpha = argb >> 24;
      unsigned char* out = &rgba[(static_cast<size_t>(y) * mWidthPx + x) * 4];
      for (int channel = 0; channel < 3; channel++)
      {
        // ARGB32 keeps red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
        const unsigned premultiplied = (argb >> (16 - 8 * channel)) & 0xff;
        // Un-premultiplies with rounding: a value of 64 at alpha 128 gives (16320 + 64) / 128 =
        // 128. Fully transparent pixels become black.
        out[channel] = alpha == 0 ? 0 : static_cast<unsigned char>((premultiplied * 255 + alpha / 2) / alpha);
      }
      out[3] = static_cast<unsigned char>(alpha);
    }
  }

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(mWidthPx);
  image.height = static_cast<png_uint_32>(mHeightPx);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng the rows are packed at four bytes per pixel; libpng reports a
  // failure in image.message.
  if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr) == 0)
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
}

} // namespace artwork
