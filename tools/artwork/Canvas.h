#pragma once
// Drawing helpers shared by every image: colours, rectangles, the font, and the strip that holds
// the frames of one PNG. Everything is drawn in editor units; a strip carries two pixels per unit.

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace artwork {

constexpr double kPixelsPerUnit = 2.0;

struct Colour
{
  double r, g, b, a = 1.0;

  constexpr Colour WithAlpha(double alpha) const { return {r, g, b, alpha}; }
  Colour Mix(Colour other, double t) const;
};

constexpr Colour Hex(std::uint32_t rgb, double alpha = 1.0)
{
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

struct Rect
{
  double l, t, r, b;

  constexpr double W() const { return r - l; }
  constexpr double H() const { return b - t; }
  constexpr double CX() const { return (l + r) * 0.5; }
  constexpr double CY() const { return (t + b) * 0.5; }
  constexpr Rect Inset(double d) const { return {l + d, t + d, r - d, b - d}; }
  constexpr Rect Offset(double dx, double dy) const { return {l + dx, t + dy, r + dx, b + dy}; }
};

void SetColour(cairo_t* cr, Colour c);
void RoundedRect(cairo_t* cr, Rect r, double radius);
// Fills the current path with a vertical gradient from top to bottom of the given span.
void FillVertical(cairo_t* cr, double top, double bottom, Colour from, Colour to);
// A soft shadow under a rounded rectangle, built from a few widening translucent layers.
void SoftShadow(cairo_t* cr, Rect r, double radius, double spread, double alpha);
// A recessed area: dark fill, shaded upper inner edge and a faint lower highlight.
void Well(cairo_t* cr, Rect r, double radius, Colour fill);

enum class Align { kLeft, kCentre, kRight };

// The typeface of every caption, loaded through FreeType and kept alive by the cairo face.
class Font
{
public:
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws text with its baseline at y; tracking adds space between letters, in editor units.
  void Text(cairo_t* cr, std::string_view text, double x, double y, double size, Align align,
            Colour colour, double tracking = 0.0) const;
  double Width(cairo_t* cr, std::string_view text, double size, double tracking = 0.0) const;

private:
  cairo_font_face_t* mFace = nullptr;
};

// One PNG image: frames of equal size stacked vertically, 8-bit RGBA.
class Strip
{
public:
  Strip(int widthPx, int heightPx, int frames);
  ~Strip();
  Strip(const Strip&) = delete;
  Strip& operator=(const Strip&) = delete;

  int Frames() const { return mFrames; }
  // One frame's size in editor units.
  double FrameW() const { return mWidthPx / kPixelsPerUnit; }
  double FrameH() const { return mHeightPx / mFrames / kPixelsPerUnit; }

  // Calls draw for each frame index, with the origin at the frame's top left and drawing clipped to it.
  void EachFrame(const std::function<void(cairo_t*, int)>& draw);
  // Writes straight (not premultiplied) RGBA, also when every pixel is opaque.
  void Write(const std::filesystem::path& file) const;

private:
  int mWidthPx, mHeightPx, mFrames;
  cairo_surface_t* mSurface;
};

} // namespace artwork
