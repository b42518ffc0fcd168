// The width meter (one fan per band) and the output correlation meter.

#include "Artwork.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

using std::numbers::pi;

void DrawWidthMeter(Strip& strip, const Font&)
{
  // A fan opening upward from the bottom centre: closed is mono, a right angle is the input's own
  // width (value 0.5), a flat half disc is twice that.
  strip.EachFrame([&](cairo_t* cr, int i) {
    const double value = i / double(strip.Frames() - 1);
    const double apexX = strip.FrameW() / 2, apexY = 61, radius = 55;
    const double half = value * pi / 2, up = -pi / 2;

    cairo_move_to(cr, apexX, apexY);
    cairo_arc(cr, apexX, apexY, radius, up - half, up + half);
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_radial(apexX, apexY, 0, apexX, apexY, radius);
    const Colour a = style::kAccent;
    cairo_pattern_add_color_stop_rgba(fill, 0, a.r, a.g, a.b, 0.9);
    cairo_pattern_add_color_stop_rgba(fill, 0.55, a.r, a.g, a.b, 0.42);
    cairo_pattern_add_color_stop_rgba(fill, 1, a.r, a.g, a.b, 0.18);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.8);
    SetColour(cr, a.WithAlpha(0.18));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.1);
    SetColour(cr, a.Mix(Hex(0xffffff), 0.3));
    cairo_stroke(cr);

    cairo_new_path(cr);
    cairo_arc(cr, apexX, apexY, 1.8, 0, 2 * pi);
    SetColour(cr, Hex(0xffffff, 0.9));
    cairo_fill(cr);
  });
}

void DrawCorrMeter(Strip& strip, const Font&)
{
  // A bar from the centre (no correlation) to the reading: left towards -1, right towards +1 (mono).
  strip.EachFrame([&](cairo_t* cr, int i) {
    const double value = i / double(strip.Frames() - 1);
    const double w = strip.FrameW(), h = strip.FrameH();
    const Rect track{0.5, 1.5, w - 0.5, h - 1.5};
    Well(cr, track, track.H() / 2, style::kWell);

    const double centre = w / 2, x = 3 + value * (w - 6);
    if (x != centre)
    {
      const Colour colour = x < centre ? style::kNegative : style::kAccent;
      cairo_rectangle(cr, std::min(x, centre), track.t + 1.2, std::abs(x - centre), track.H() - 2.4);
      cairo_pattern_t* bar = cairo_pattern_create_linear(centre, 0, x, 0);
      cairo_pattern_add_color_stop_rgba(bar, 0, colour.r, colour.g, colour.b, 0.35);
      cairo_pattern_add_color_stop_rgba(bar, 1, colour.r, colour.g, colour.b, 1.0);
      cairo_set_source(cr, bar);
      cairo_fill(cr);
      cairo_pattern_destroy(bar);
    }
    RoundedRect(cr, {x - 1.8, 0, x + 1.8, h}, 1.2);
    SetColour(cr, Hex(0xffffff, 0.18));
    cairo_fill(cr);
    RoundedRect(cr, {x - 0.9, 0.4, x + 0.9, h - 0.4}, 0.8);
    SetColour(cr, Hex(0xf4f7fa));
    cairo_fill(cr);
  });
}

} // namespace artwork
