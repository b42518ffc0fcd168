// The overlays the editor switches with the band count and bass mono: the veil over unused width
// meters, the crossover captions and the bass-mono band. Everything outside them stays transparent.

#include "Artwork.h"
#include "Layout.h"
#include "Style.h"

namespace artwork {

void DrawMeterMask(Strip& strip, const Font&)
{
  // Frame 1 (one band) veils the mid and high meters, frame 2 (two bands) the high one only.
  strip.EachFrame([&](cairo_t* cr, int i) {
    const double veiled[] = {strip.FrameH(), strip.FrameH() / 2, 0.0};
    cairo_rectangle(cr, 0, 0, strip.FrameW(), veiled[i]);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColour(cr, Hex(0x000000, 153.0 / 255.0));
    cairo_fill(cr);
  });
}

namespace {

// A caption in a small pill above a crossover knob, and a bracket under the knob's value.
void CaptionKnob(cairo_t* cr, const Font& font, const char* caption, layout::Point knob)
{
  const Rect k{knob.x - layout::kXoverOverlay.l, knob.y - layout::kXoverOverlay.t, 0, 0};
  const double cx = k.l + layout::kKnobSize / 2;
  const double width = font.Width(cr, caption, 8, 0.6) + 9;
  const Rect pill{cx - width / 2, k.t - 14, cx + width / 2, k.t - 3};
  RoundedRect(cr, pill, pill.H() / 2);
  SetColour(cr, Hex(0x0d1417, 0.85));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, style::kAccentDeep);
  cairo_stroke(cr);
  font.Text(cr, caption, cx, pill.b - 3.1, 8, Align::kCentre, style::kAccent, 0.6);

  const double y = k.t + layout::kKnobSize + 7, half = 22;
  cairo_move_to(cr, cx - half, y - 3.5);
  cairo_line_to(cr, cx - half, y);
  cairo_line_to(cr, cx + half, y);
  cairo_line_to(cr, cx + half, y - 3.5);
  cairo_set_line_width(cr, 0.9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColour(cr, style::kAccentDeep);
  cairo_stroke(cr);
}

} // namespace

void DrawXoverOverlay(Strip& strip, const Font& font)
{
  // Frame 1 (one band) is empty; with two bands the low/mid knob splits high from low; with three
  // each knob names the pair it splits.
  strip.EachFrame([&](cairo_t* cr, int i) {
    if (i == 1)
      CaptionKnob(cr, font, "HIGH / LOW", layout::kLMXovrKnob);
    if (i == 2)
    {
      CaptionKnob(cr, font, "HIGH / MID", layout::kMHXovrKnob);
      CaptionKnob(cr, font, "MID / LOW", layout::kLMXovrKnob);
    }
  });
}

void DrawBassOverlay(Strip& strip, const Font& font)
{
  // Frame 1 (bass mono on): a grey band pointed at both ends; frame 2 ("Out") is empty.
  strip.EachFrame([&](cairo_t* cr, int i) {
    if (i != 0)
      return;
    const double w = strip.FrameW(), h = strip.FrameH();
    const double top = 3.5, bottom = h - 3.5, point = 8;
    cairo_move_to(cr, 2, h / 2);
    cairo_line_to(cr, 2 + point, top);
    cairo_line_to(cr, w - 2 - point, top);
    cairo_line_to(cr, w - 2, h / 2);
    cairo_line_to(cr, w - 2 - point, bottom);
    cairo_line_to(cr, 2 + point, bottom);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* band = cairo_copy_path(cr);
    FillVertical(cr, top, bottom, Hex(0x737a84), Hex(0x4f555e));
    cairo_append_path(cr, band);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, Hex(0x000000, 0.55));
    cairo_stroke(cr);
    cairo_path_destroy(band);
    font.Text(cr, "BASS MONO", w / 2, h / 2 + 3, 8, Align::kCentre, Hex(0x14161a), 1.6);
  });
}

} // namespace artwork
