// The editor's background: panels, displays and captions laid out around the controls, which are
// drawn over it.

#include "Artwork.h"
#include "Layout.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace artwork {

using std::numbers::pi;
using namespace layout;

namespace {

constexpr double kMargin = 6;
// Band rows run from x 352 to the editor's right edge less the margin.
constexpr double kRowsL = 352, kRowsR = kEditorW - kMargin;
// Index 0 is the lowest row on the editor (top 236) and index 2 the highest (top 47); kDisplays
// follows the same order.
constexpr std::array<Rect, 3> kRows{{{kRowsL, 236, kRowsR, 324}, {kRowsL, 141, kRowsR, 230}, {kRowsL, 47, kRowsR, 137}}};
constexpr std::array<Rect, 3> kDisplays{{{101, 236, 344, 351}, {101, 141, 344, 230}, {101, 47, 344, 137}}};
constexpr Rect kCrossoverPanel{kMargin, 47, 90, 236};
constexpr Rect kBassMonoPanel{kMargin, 240, 90, 351};
constexpr Rect kLinkStrip{kRowsL, 328, kRowsR, 351};
constexpr Rect kFooter{0, 356, kEditorW, kEditorH};
// Shared baseline for the column captions in Header.
constexpr double kHeaderBaseline = 40.5;

void Caption(cairo_t* cr, const Font& font, const char* text, double x, double y, Align align = Align::kCentre)
{
  font.Text(cr, text, x, y, style::kCaptionSize, align, style::kCaption, style::kCaptionTracking);
}

void Panel(cairo_t* cr, Rect r, double radius = 6)
{
  // The shadow sits 1.2 units lower than the panel, so it shows below it.
  SoftShadow(cr, r.Offset(0, 1.2), radius, 4, 0.55);
  RoundedRect(cr, r, radius);
  FillVertical(cr, r.t, r.b, style::kPanelTop, style::kPanelBottom);
  // Inset by 0.25, a 0.5-wide stroke lies entirely inside the panel's fill.
  RoundedRect(cr, r.Inset(0.25), radius - 0.25);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, style::kPanelEdge);
  cairo_stroke(cr);
  // A faint highlight 0.9 below the top edge, running only between the corner arcs.
  cairo_move_to(cr, r.l + radius, r.t + 0.9);
  cairo_line_to(cr, r.r - radius, r.t + 0.9);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0xffffff, 0.07));
  cairo_stroke(cr);
}

// A caption reading upward, centred on (x, y), its baseline to the right.
void UpwardCaption(cairo_t* cr, const Font& font, const char* text, double x, double y, double size)
{
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // A quarter turn counter-clockwise, so the text reads from bottom to top.
  cairo_rotate(cr, -pi / 2);
  font.Text(cr, text, 0, 0, size, Align::kCentre, style::kCaption, style::kCaptionTracking);
  cairo_restore(cr);
}

// The values a control shows, from lo to hi in steps, as the plug-in writes them.
struct ValueRange
{
  double lo, hi, step;
  int decimals;
  const char* unit;
};

constexpr ValueRange kCrossoverValues{80, 8000, 1, 0, "Hz"};
constexpr ValueRange kReleaseValues{0, 1, 0.01, 2, ""};
constexpr ValueRange kTrimValues{-3, 3, 0.1, 1, "dB"};
constexpr ValueRange kIOTrimValues{-5, 5, 0.1, 1, "dB"};
constexpr ValueRange kWidthValues{0, 200, 1, 0, "%"};
constexpr double kValueTextSize = 17;
constexpr double kReadoutPad = 4; // between the widest value and the slot's edge

double WidestValue(cairo_t* cr, const Font& font, const ValueRange& range)
{
  double widest = 0;
  // Counts the steps from the range: crossover 80 to 8000 in steps of 1 gives 7920 steps, so 7921
  // values are measured. lround keeps a quotient such as 6 / 0.1 from losing a step.
  const int steps = static_cast<int>(std::lround((range.hi - range.lo) / range.step));
  for (int i = 0; i <= steps; i++)
  {
    char text[32];
    // A unit gets a space before it: trim's first value prints "-3.0 dB", while release, with no
    // unit, prints "0.00".
    std::snprintf(text, sizeof text, "%.*f%s%s", range.decimals, range.lo + i * range.step, *range.unit ? " " : "",
                  range.unit);
    widest = std::max(widest, font.Width(cr, text, kValueTextSize));
  }
  return widest;
}

// The dark slot behind a control's red value text, wide enough for the widest value it shows.
void Readout(cairo_t* cr, const Font& font, const ValueRange& range, Rect text, double top, double bottom)
{
  // The slot is centred on the text and extends 4 units past the widest value on each side: a
  // 30-unit value gives a 38-unit slot.
  const double half = WidestValue(cr, font, range) / 2 + kReadoutPad;
  Well(cr, {text.CX() - half, top, text.CX() + half, bottom}, 3, style::kReadout);
}

void KnobReadout(cairo_t* cr, const Font& font, const ValueRange& range, Point knob)
{
  const Rect text = KnobText(knob);
  // The slot's bottom is held at least one unit inside the editor's bottom edge.
  Readout(cr, font, range, text, text.t + 2, std::min(text.b + 1, kEditorH - 1));
}

void Base(cairo_t* cr)
{
  cairo_rectangle(cr, 0, 0, kEditorW, kEditorH);
  FillVertical(cr, 0, kEditorH, style::kBaseLight, style::kBase);
  // A gentle vignette keeps the eye in the middle.
  cairo_pattern_t* vignette = cairo_pattern_create_radial(kEditorW / 2, kEditorH * 0.45, 120,
                                                          kEditorW / 2, kEditorH * 0.45, 560);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, 0, 0, 0, 0.35);
  cairo_rectangle(cr, 0, 0, kEditorW, kEditorH);
  cairo_set_source(cr, vignette);
  cairo_fill(cr);
  cairo_pattern_destroy(vignette);
}

void Header(cairo_t* cr, const Font& font)
{
  font.Text(cr, "QUENVARA", 12, 23, 15, Align::kLeft, style::kLabel, 3.2);
  font.Text(cr, "MULTIBAND STEREO WIDTH", 133, 22.5, 7.5, Align::kLeft, style::kCaption, 1.4);
  // A thin accent bar standing between the title and the subtitle.
  cairo_rectangle(cr, 124, 14, 0.8, 10);
  SetColour(cr, style::kAccent);
  cairo_fill(cr);

  Caption(cr, font, "CROSSOVER", kCrossoverPanel.CX(), kHeaderBaseline);
  // Each caption is centred over its control's column, using the positions the controls are drawn
  // at.
  Caption(cr, font, "STEREO IMAGE", kMeterMask.CX(), kHeaderBaseline);
  Caption(cr, font, "WIDTH", kSliderX + kSliderTrackW / 2, kHeaderBaseline);
  Caption(cr, font, "LIMIT OFF", kLimiterX + kButtonSize / 2, kHeaderBaseline);
  Caption(cr, font, "RELEASE", kReleaseX + kKnobSize / 2, kHeaderBaseline);
  Caption(cr, font, "TRIM", kTrimX + kKnobSize / 2, kHeaderBaseline);
  Caption(cr, font, "SOLO", kSoloX + kButtonSize / 2, kHeaderBaseline);
}

void LeftColumn(cairo_t* cr, const Font& font)
{
  Panel(cr, kCrossoverPanel);
  Panel(cr, kBassMonoPanel);
  Caption(cr, font, "BASS MONO", kBassMonoPanel.CX(), kBassMonoPanel.t + 13);
  // The B-Mono knob's value runs into its button, so it goes without a readout slot.
  for (Point knob : {kMHXovrKnob, kLMXovrKnob})
    KnobReadout(cr, font, kCrossoverValues, knob);
  // Right-aligned, so the caption ends just left of the bass mono button.
  Caption(cr, font, "OFF", kBassMonoButton.x - 2, kBassMonoButton.y + 15.5, Align::kRight);
}

// A band's width display: the fan of the meter opens over a polar grid whose rays mark the
// input's own width (left and right) and twice that (the flat base).
void Display(cairo_t* cr, const Font& font, int band)
{
  const Rect box = kDisplays[band];
  const Rect meter = kWidthMeters[band];
  Well(cr, box, 5, style::kWell);

  // The fan's apex lies 61 units below the meter's top.
  const double ax = meter.CX(), ay = meter.t + 61;
  cairo_set_line_width(cr, 0.6);
  for (double r : {18.3, 36.7, 55.0})
  {
    cairo_new_path(cr);
    // Running from pi to 2 pi draws the upper half, since cairo's y axis points down.
    cairo_arc(cr, ax, ay, r, pi, 2 * pi);
    // The outer ring, radius 55, is lightened by mixing 10% toward white.
    SetColour(cr, r == 55.0 ? style::kGuide.Mix(Hex(0xffffff), 0.1) : style::kGuide);
    cairo_stroke(cr);
  }
  for (int k = 0; k <= 8; k++)
  {
    // Nine rays 22.5 degrees apart, from left horizontal to right. Rays 2 and 6 point up-left and
    // up-right at 45 degrees, the input's own width, and get their own colour.
    const double a = pi + pi * k / 8;
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, ax + 58 * std::cos(a), ay + 58 * std::sin(a));
    SetColour(cr, k == 2 || k == 6 ? style::kFaint : style::kGuide);
    cairo_stroke(cr);
  }
  const double labelR = 62;
  // L and R stand just beyond those diagonal rays, 62 units out and 2 more to the side.
  font.Text(cr, "L", ax - labelR * std::cos(pi / 4) - 2, ay - labelR * std::sin(pi / 4), 7, Align::kCentre,
            style::kCaption);
  font.Text(cr, "R", ax + labelR * std::cos(pi / 4) + 2, ay - labelR * std::sin(pi / 4), 7, Align::kCentre,
            style::kCaption);
  font.Text(cr, kBandNames[band], box.l + 9, box.t + 15, 9, Align::kLeft, style::kLabel, 1.3);
}

void BandRow(cairo_t* cr, const Font& font, int band)
{
  const Rect row = kRows[band];
  Panel(cr, row);

  // The band's name runs up the row's left edge.
  UpwardCaption(cr, font, kBandNames[band], row.l + 11.5, row.CY(), 7.5);

  const Rect slider = SliderText(kSliderY[band]);
  // The slider slot keeps the text box's bottom, unlike the knob slots.
  Readout(cr, font, kWidthValues, slider, slider.t + 2, slider.b);
  KnobReadout(cr, font, kReleaseValues, {kReleaseX, kBandKnobY[band]});
  KnobReadout(cr, font, kTrimValues, {kTrimX, kBandKnobY[band]});
  // Hairlines between the groups of controls.
  cairo_set_line_width(cr, 0.5);
  // All four hairlines join one path and take one stroke, so they share colour and width.
  for (double x : {623.0, 664.0, 741.0, 822.0})
  {
    cairo_move_to(cr, x, row.t + 10);
    cairo_line_to(cr, x, row.b - 10);
  }
  SetColour(cr, Hex(0x000000, 0.35));
  cairo_stroke(cr);
}

void LinkStrip(cairo_t* cr, const Font& font)
{
  Panel(cr, kLinkStrip, 4);
  // Right-aligned to end 12 units left of the link controls, with its baseline 3.2 below their
  // centre line.
  Caption(cr, font, "BAND LINK", kLinkGroup.l - 12, kLinkGroup.CY() + 3.2, Align::kRight);
}

// The maker's mark: a small width fan in a ring, and the name.
void Maker(cairo_t* cr, const Font& font)
{
  const double cx = 40, cy = kFooter.CY() - 1;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 13, 0, 2 * pi);
  cairo_set_line_width(cr, 1);
  SetColour(cr, style::kFaint);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy + 6);
  // From a point 6 units below the ring's centre, an arc of radius 14 from -135 to -45 degrees
  // closes into a 90-degree wedge opening upward.
  cairo_arc(cr, cx, cy + 6, 14, -0.75 * pi, -0.25 * pi);
  cairo_close_path(cr);
  FillVertical(cr, cy - 8, cy + 6, style::kAccent, style::kAccentDeep.WithAlpha(0.6));
  font.Text(cr, "HALVESTRA", cx + 23, cy + 4, 11, Align::kLeft, style::kLabel, 3.4);
}

void Footer(cairo_t* cr, const Font& font)
{
  cairo_rectangle(cr, kFooter.l, kFooter.t, kFooter.W(), kFooter.H());
  FillVertical(cr, kFooter.t, kFooter.b, Hex(0x1f2227), Hex(0x15171a));
  // A dark line at the footer's top, with a faint light line just below it, forms its edge.
  cairo_move_to(cr, 0, kFooter.t + 0.25);
  cairo_line_to(cr, kEditorW, kFooter.t + 0.25);
  cairo_set_line_width(cr, 0.5);
  SetColour(cr, Hex(0x000000, 0.8));
  cairo_stroke(cr);
  cairo_move_to(cr, 0, kFooter.t + 0.9);
  cairo_line_to(cr, kEditorW, kFooter.t + 0.9);
  SetColour(cr, Hex(0xffffff, 0.06));
  cairo_stroke(cr);

  Maker(cr, font);
  for (double x : {248.0, 366.0, 640.0, 700.0, 798.0})
  {
    cairo_move_to(cr, x, kFooter.t + 10);
    cairo_line_to(cr, x, kFooter.b - 10);
  }
  SetColour(cr, Hex(0x000000, 0.5));
  cairo_stroke(cr);

  UpwardCaption(cr, font, "BANDS", kBandsGroup.l - 4, kBandsGroup.CY(), style::kCaptionSize);

  const Rect corr = kCorrMeter;
  Caption(cr, font, "CORRELATION", corr.CX(), corr.t - 13);
  // Labels -1, 0 and +1 sit below the correlation meter at its left end, centre and right end,
  // inset 3, matching the ticks drawn next.
  for (auto [label, x] : {std::pair{"-1", corr.l + 3}, {"0", corr.CX()}, {"+1", corr.r - 3}})
    font.Text(cr, label, x, corr.b + 12, 7.5, Align::kCentre, style::kCaption);
  cairo_set_line_width(cr, 0.6);
  for (double x : {corr.l + 3, corr.CX(), corr.r - 3})
  {
    cairo_move_to(cr, x, corr.b + 1.5);
    cairo_line_to(cr, x, corr.b + 4);
  }
  SetColour(cr, style::kFaint);
  cairo_stroke(cr);

  Caption(cr, font, "MONO", kOutputButton.x + kButtonSize / 2, kOutputButton.y - 7);
  Caption(cr, font, "IO TRIM", kIOTrimKnob.x + kKnobSize / 2, kIOTrimKnob.y - 4);
  KnobReadout(cr, font, kIOTrimValues, kIOTrimKnob);
  Caption(cr, font, "BYPASS", kBypassButton.x + kButtonSize / 2, kBypassButton.y - 7);
}

} // namespace

void DrawBackground(Strip& strip, const Font& font)
{
  // The background has one frame, so the frame index is unused. Steps run from back to front, as
  // later drawing covers earlier drawing.
  strip.EachFrame([&](cairo_t* cr, int) {
    Base(cr);
    Header(cr, font);
    LeftColumn(cr, font);
    for (int band : {kLow, kMid, kHigh})
    {
      // For each band, the display is drawn before its row of controls.
      Display(cr, font, band);
      BandRow(cr, font, band);
    }
    LinkStrip(cr, font);
    Footer(cr, font);
  });
}

} // namespace artwork
