// The knobs, the slider's handle and track, and the two-state button.

#include "Artwork.h"
#include "Layout.h"
#include "Style.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace artwork {

using std::numbers::pi;

namespace {

// A knob frame is 60 units square; the dial sits in the upper part, its value text below it.
constexpr double kKnobCX = 30, kKnobCY = 24;
constexpr double kScaleR = 20.5, kBodyR = 15;
constexpr double kStartAngle = 0.75 * pi, kSweep = 1.5 * pi; // from lower left, clockwise over the top

// Maps a value in 0..1 onto the dial: 0 gives kStartAngle and 1 gives kStartAngle + kSweep.
// Because cairo's y axis points down, angles grow clockwise, so 0.5 gives 1.5π, straight up.
// Values are not clamped.
double Angle(double value)
{
  return kStartAngle + kSweep * value;
}

// The path is started fresh so nothing left over from earlier drawing is stroked with the arc.
// Round caps give the value arc soft ends.
void StrokeArc(cairo_t* cr, double from, double to, double width, Colour colour)
{
  cairo_new_path(cr);
  cairo_arc(cr, kKnobCX, kKnobCY, kScaleR, from, to);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, colour);
  cairo_stroke(cr);
}

void ValueArc(cairo_t* cr, double from, double to, Colour colour)
{
  // cairo_arc always runs from the first angle upward, adding 2π when the second angle is smaller.
  // On the trim knob below centre (value 0.25 gives 1.125π against the centre's 1.5π) it would
  // otherwise draw the long way round.
  if (to < from)
    std::swap(from, to);
  // An empty arc is skipped, for example value 0 on a plain knob or 0.5 on the trim knob.
  if (to - from < 1e-9)
    return;
  // Three passes, each narrower and more opaque than the last (7.0 at 10%, 4.6 at 22%, then the
  // full-colour 2.6 line), build a glow around the arc.
  StrokeArc(cr, from, to, 7.0, colour.WithAlpha(0.10));
  StrokeArc(cr, from, to, 4.6, colour.WithAlpha(0.22));
  StrokeArc(cr, from, to, 2.6, colour);
}

// Fills a disc of radius size whose centre lies at polar (angle, radius) around the knob centre.
void Dot(cairo_t* cr, double angle, double radius, double size, Colour colour)
{
  cairo_new_path(cr);
  cairo_arc(cr, kKnobCX + radius * std::cos(angle), kKnobCY + radius * std::sin(angle), size, 0, 2 * pi);
  SetColour(cr, colour);
  cairo_fill(cr);
}

// Only builds the path, so the caller can fill it with a gradient or stroke it.
void Circle(cairo_t* cr, double cx, double cy, double r)
{
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * pi);
}

// The turning part: a knurled skirt under a slightly concave cap, with the pointer on top.
void KnobBody(cairo_t* cr, double angle, Colour pointer)
{
  // Five discs from radius 19 (i = 5) down to 15.8 (i = 1), each 1.6 below centre at 9% black.
  // Their overlaps darken toward the body, giving a soft drop shadow.
  for (int i = 5; i >= 1; i--)
  {
    Circle(cr, kKnobCX, kKnobCY + 1.6, kBodyR + i * 0.8);
    SetColour(cr, Hex(0x000000, 0.09));
    cairo_fill(cr);
  }
  Circle(cr, kKnobCX, kKnobCY, kBodyR);
  FillVertical(cr, kKnobCY - kBodyR, kKnobCY + kBodyR, Hex(0x565c66), Hex(0x1b1e22));

  cairo_set_line_width(cr, 0.45);
  // 48 knurl ticks run between radius 12.6 and 14.6. They are offset by the pointer angle so the
  // knurling turns with the knob from frame to frame, and all are stroked at once.
  for (int i = 0; i < 48; i++)
  {
    const double a = angle + i * 2 * pi / 48;
    cairo_move_to(cr, kKnobCX + 12.6 * std::cos(a), kKnobCY + 12.6 * std::sin(a));
    cairo_line_to(cr, kKnobCX + 14.6 * std::cos(a), kKnobCY + 14.6 * std::sin(a));
  }
  SetColour(cr, Hex(0x000000, 0.35));
  cairo_stroke(cr);

  // A dark outline just inside the body's edge.
  Circle(cr, kKnobCX, kKnobCY, kBodyR - 0.2);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0x000000, 0.8));
  cairo_stroke(cr);

  // The cap's gradient runs opposite to the body's, which reads as concave. The same circle is
  // laid again below for the rim stroke.
  Circle(cr, kKnobCX, kKnobCY, 11.8);
  FillVertical(cr, kKnobCY - 12, kKnobCY + 12, Hex(0x2c3036), Hex(0x40454d));
  Circle(cr, kKnobCX, kKnobCY, 11.8);
  cairo_set_line_width(cr, 0.6);
  // The rim is light at the top, nearly clear at mid height and dark at the bottom. The pattern is
  // freed once it has been stroked.
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, kKnobCY - 12, 0, kKnobCY + 12);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.02);
  cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.4);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);

  // The pointer runs from radius 4.5 to 10.6 along the angle. A wide faint stroke goes first, then
  // the preserved path is stroked again narrow and solid.
  const double c = std::cos(angle), s = std::sin(angle);
  cairo_new_path(cr);
  cairo_move_to(cr, kKnobCX + 4.5 * c, kKnobCY + 4.5 * s);
  cairo_line_to(cr, kKnobCX + 10.6 * c, kKnobCY + 10.6 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 4.2);
  SetColour(cr, pointer.WithAlpha(0.18));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2.1);
  SetColour(cr, pointer);
  cairo_stroke(cr);
}

void Scale(cairo_t* cr)
{
  // The guide track spans the whole sweep. The 11 dots at tenths sit at radius 24.6, outside the
  // arc's 20.5; those at 0, 0.5 and 1 are larger.
  StrokeArc(cr, Angle(0), Angle(1), 2.6, style::kGuide);
  for (int i = 0; i <= 10; i++)
    Dot(cr, Angle(i / 10.0), 24.6, i % 5 == 0 ? 0.75 : 0.45, style::kFaint);
}

void DrawKnobStrip(Strip& strip, bool bipolar)
{
  strip.EachFrame([&](cairo_t* cr, int i) {
    // Frame i of n shows value i / (n - 1), so the first frame is 0 and the last is 1; 101 frames
    // step by 0.01.
    const double value = i / double(strip.Frames() - 1);
    Scale(cr);
    // The trim knob's arc grows either way from a dot at the top (value 0.5). The plain knob's arc
    // grows from the start angle.
    if (bipolar)
    {
      Dot(cr, Angle(0.5), 24.8, 1.0, style::kTrim);
      ValueArc(cr, Angle(0.5), Angle(value), style::kTrim);
      KnobBody(cr, Angle(value), style::kTrim.Mix(Hex(0xffffff), 0.35));
    }
    else
    {
      ValueArc(cr, Angle(0), Angle(value), style::kAccent);
      KnobBody(cr, Angle(value), Hex(0xeef3f7));
    }
  });
}

} // namespace

void DrawKnob(Strip& strip, const Font&)
{
  DrawKnobStrip(strip, false);
}

void DrawTrimKnob(Strip& strip, const Font&)
{
  DrawKnobStrip(strip, true);
}

void DrawSliderHandle(Strip& strip, const Font&)
{
  strip.EachFrame([&](cairo_t* cr, int) {
    // The cap is inset 1.75 at the sides and 1.5 at top and bottom. Its shadow is offset 0.6 down.
    const Rect cap{1.75, 1.5, strip.FrameW() - 1.75, strip.FrameH() - 1.5};
    SoftShadow(cr, cap.Offset(0, 0.6), 3, 1.6, 0.7);
    RoundedRect(cr, cap, 3);
    FillVertical(cr, cap.t, cap.b, Hex(0x6a717b), Hex(0x2a2e34));
    RoundedRect(cr, cap.Inset(0.3), 2.7);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, Hex(0x000000, 0.7));
    cairo_stroke(cr);
    cairo_move_to(cr, cap.l + 2.2, cap.t + 0.9);
    cairo_line_to(cr, cap.r - 2.2, cap.t + 0.9);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, Hex(0xffffff, 0.3));
    cairo_stroke(cr);

    // Grip ridges either side of the value line.
    cairo_set_line_width(cr, 0.5);
    // Seven rows at y = 8, 11, …, 26, each a pair of short strokes from 3.2 to 5.4 units either
    // side of centre. All are stroked together.
    for (double y = 8.0; y <= 26.0; y += 3.0)
    {
      for (double side : {-1.0, 1.0})
      {
        cairo_move_to(cr, cap.CX() + side * 3.2, y);
        cairo_line_to(cr, cap.CX() + side * 5.4, y);
      }
    }
    SetColour(cr, Hex(0x000000, 0.45));
    cairo_stroke(cr);

    // The value line stops 6.5 units short of each end. It gets a glow stroke first, then a solid
    // one.
    cairo_move_to(cr, cap.CX(), 6.5);
    cairo_line_to(cr, cap.CX(), strip.FrameH() - 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.6);
    SetColour(cr, style::kAccent.WithAlpha(0.22));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.7);
    SetColour(cr, style::kAccent);
    cairo_stroke(cr);
  });
}

void DrawSliderTrack(Strip& strip, const Font& font)
{
  strip.EachFrame([&](cairo_t* cr, int) {
    // The handle's centre travels from half a handle in to half a handle before the end.
    constexpr double kFirst = layout::kSliderHandleW / 2;
    // With the track 242 and the handle 18, ticks fall at x = 9 + 224·k/8, that is 9, 37, …, 233.
    // These match the handle centre at values 0, 1/8, …, 1.
    constexpr double kTravel = layout::kSliderTrackW - layout::kSliderHandleW;
    constexpr double kGrooveY = 17;
    // The groove is 5.2 units tall, centred on y 17 and inset 4 from each side.
    Well(cr, {4, kGrooveY - 2.6, strip.FrameW() - 4, kGrooveY + 2.6}, 2.6, style::kWell);

    for (int k = 0; k <= 8; k++)
    {
      const double x = kFirst + kTravel * k / 8;
      const bool major = k % 4 == 0;
      const double reach = major ? 4.5 : 2.8;
      cairo_move_to(cr, x, kGrooveY - 5.5);
      cairo_line_to(cr, x, kGrooveY - 5.5 - reach);
      cairo_move_to(cr, x, kGrooveY + 5.5);
      cairo_line_to(cr, x, kGrooveY + 5.5 + reach);
      cairo_set_line_width(cr, major ? 0.9 : 0.6);
      // Every fourth tick is long and heavier. The centre one (k = 4, x = 121) is in the deep
      // accent, under the 100% label.
      SetColour(cr, k == 4 ? style::kAccentDeep : style::kFaint);
      cairo_stroke(cr);
    }
    const double labelY = 40.5;
    font.Text(cr, "0%", kFirst, labelY, 7, Align::kCentre, style::kCaption);
    font.Text(cr, "100%", kFirst + kTravel / 2, labelY, 7, Align::kCentre, style::kCaption);
    font.Text(cr, "200%", kFirst + kTravel, labelY, 7, Align::kCentre, style::kCaption);
  });
}

// The disc sits low in its frame and leaves the top transparent: the B-Mono knob's value text runs
// down into the top of the bass-mono button's frame, and stays readable over it.
void DrawButton(Strip& strip, const Font&)
{
  strip.EachFrame([&](cairo_t* cr, int i) {
    // Frame 1 is lit; any other frame is drawn unlit.
    const bool lit = i == 1;
    const double c = strip.FrameW() / 2;
    const double ring = 7.8;                       // the ring's radius
    const double cy = strip.FrameH() - ring - 1.2; // the disc's centre, near the frame's bottom: its
                                                   // glow starts 5.7 units below the frame's top
    const double cap = ring - 2.4, glow = ring + 1.0;
    Circle(cr, c, cy, ring);
    FillVertical(cr, cy - ring, cy + ring, Hex(0x07080a), Hex(0x2e333a));
    // The lit halo fades from 55% at radius 3.9 (cap − 1.5) to nothing at 8.8. It is drawn before
    // the cap so the cap covers its centre.
    if (lit)
    {
      cairo_pattern_t* halo = cairo_pattern_create_radial(c, cy, cap - 1.5, c, cy, glow);
      cairo_pattern_add_color_stop_rgba(halo, 0, style::kLit.r, style::kLit.g, style::kLit.b, 0.55);
      cairo_pattern_add_color_stop_rgba(halo, 1, style::kLit.r, style::kLit.g, style::kLit.b, 0.0);
      Circle(cr, c, cy, glow);
      cairo_set_source(cr, halo);
      cairo_fill(cr);
      cairo_pattern_destroy(halo);
    }
    // A shadow disc 0.7 below the cap and 0.4 wider than it.
    Circle(cr, c, cy + 0.7, cap + 0.4);
    SetColour(cr, Hex(0x000000, 0.6));
    cairo_fill(cr);
    Circle(cr, c, cy, cap);
    if (lit)
      FillVertical(cr, cy - cap, cy + cap, Hex(0xffd98c), Hex(0xe98a12));
    else
      FillVertical(cr, cy - cap, cy + cap, Hex(0x525861), Hex(0x24272d));
    // A thin rim just inside the cap's edge.
    Circle(cr, c, cy, cap - 0.3);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, lit ? Hex(0xfff0c8, 0.6) : Hex(0xffffff, 0.12));
    cairo_stroke(cr);

    // A soft highlight on the upper half of the cap.
    cairo_save(cr);
    // The path is built under a squash of 0.6 in y, so the circle becomes an ellipse 0.4·cap above
    // centre. Cairo keeps the path in device space, so it holds its shape after the restore.
    cairo_translate(cr, c, cy - cap * 0.4);
    cairo_scale(cr, 1.0, 0.6);
    Circle(cr, 0, 0, cap * 0.66);
    cairo_restore(cr);
    // The fill runs in the unsquashed frame units: from the top of the highlight down to the
    // centre, fading to clear.
    FillVertical(cr, cy - cap * 0.8, cy, Hex(0xffffff, lit ? 0.45 : 0.14), Hex(0xffffff, 0.0));
  });
}

} // namespace artwork
