// Puts the images together as the editor will show them, to judge the artwork by eye:
//   quenvara_artwork_preview <resources folder> <preview.png>
// The upper half shows three bands with assorted values, the lower half one band with bass mono
// out, its unused controls faded as disabled controls are.

#include "Canvas.h"
#include "Layout.h"

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace artwork;
using namespace artwork::layout;

// Opacity given to controls whose band or mode is off.
constexpr double kDisabled = 0.25;
constexpr Colour kValueText = Hex(0xff0000);
constexpr double kValueSize = 17;

// Loads PNG images from the folder by name on first request and caches them. It owns every surface
// it returns and destroys them when it goes. Copying is deleted so no surface is destroyed twice.
class Images
{
public:
  explicit Images(std::filesystem::path folder) : mFolder(std::move(folder)) {}
  ~Images()
  {
    for (auto& [name, surface] : mLoaded)
      cairo_surface_destroy(surface);
  }
  Images(const Images&) = delete;
  Images& operator=(const Images&) = delete;

  cairo_surface_t* Get(const std::string& name)
  {
    // try_emplace inserts only for a new name, so later calls return the cached surface. A failed
    // load throws, but its surface stays in the map and is destroyed with the rest.
    auto [it, added] = mLoaded.try_emplace(name, nullptr);
    if (added)
    {
      it->second = cairo_image_surface_create_from_png((mFolder / name).c_str());
      if (cairo_surface_status(it->second) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot read " + (mFolder / name).string());
    }
    return it->second;
  }

private:
  std::filesystem::path mFolder;
  std::map<std::string, cairo_surface_t*> mLoaded;
};

// Frame (0-based) of an n-frame strip at (x, y) in editor units.
void DrawFrame(cairo_t* cr, cairo_surface_t* image, int frames, int frame, double x, double y, double alpha = 1)
{
  const int w = cairo_image_surface_get_width(image);
  // Frames are stacked vertically, so one frame's pixel height is the image height divided by the
  // frame count (integer division).
  const int h = cairo_image_surface_get_height(image) / frames;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Undoes the editor scale so image pixels map one to one. The clip keeps one frame, and shifting
  // the source up by frame·h brings that frame into it: frame 2 of frames 150 pixels tall sits at
  // −300.
  cairo_scale(cr, 1 / kPixelsPerUnit, 1 / kPixelsPerUnit);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_set_source_surface(cr, image, 0, -frame * h);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

int FrameOf(double value, int frames)
{
  // Rounds to the nearest frame; 0.33 on 81 frames gives 80 × 0.33 + 0.5 = 26.9, which is frame
  // 26. Values must already lie in 0..1.
  return static_cast<int>((frames - 1) * value + 0.5);
}

// Value text as the controls draw it: centred, top-aligned, full strength even when disabled.
void ValueText(cairo_t* cr, const Font& font, const std::string& text, Rect r)
{
  // Centred horizontally in r; the y passed is 1.05 × size below r's top.
  font.Text(cr, text, r.CX(), r.t + kValueSize * 1.05, kValueSize, Align::kCentre, kValueText);
}

// The two radio groups, drawn roughly as the framework's vector radio buttons look.
void RadioGroup(cairo_t* cr, const Font& font, Rect r, const std::vector<std::string>& options, int selected,
                bool vertical, double alpha)
{
  // Both colours carry the group's alpha, so a disabled group fades as a whole.
  const Colour gray = Hex(0x7f7f7f, alpha), white = Hex(0xffffff, alpha);
  const double n = static_cast<double>(options.size());
  for (size_t i = 0; i < options.size(); i++)
  {
    // Cells split r evenly, stacked or side by side. Each holds a 14-unit square 3.5 in from the
    // cell's left and centred vertically.
    const Rect cell = vertical ? Rect{r.l, r.t + r.H() * i / n, r.r, r.t + r.H() * (i + 1) / n}
                               : Rect{r.l + r.W() * i / n, r.t, r.l + r.W() * (i + 1) / n, r.b};
    const Rect box{cell.l + 3.5, cell.CY() - 7, cell.l + 17.5, cell.CY() + 7};
    cairo_rectangle(cr, box.l, box.t, box.W(), box.H());
    // Only the selected box is filled white. Every box then gets a gray outline.
    SetColour(cr, static_cast<int>(i) == selected ? white : gray);
    if (static_cast<int>(i) == selected)
      cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, gray);
    cairo_stroke(cr);
    font.Text(cr, options[i], cell.l + 21, cell.CY() + 6, 17, Align::kLeft,
              static_cast<int>(i) == selected ? white : gray);
  }
}

// A snapshot of editor values. Numbers 0..1 select strip frames, while the *Text strings are shown
// as written, not derived from them. bands is 1 to 3.
struct State
{
  int bands;
  bool bassMonoOut;
  std::array<double, 3> width, release, trim, meter;
  std::array<bool, 3> limiterOut, solo;
  double mhXovr, lmXovr, bMono, ioTrim, corr;
  bool monoOut, bypass;
  std::array<const char*, 3> widthText, releaseText, trimText;
  const char *mhText, *lmText, *bMonoText, *ioText;
};

void DrawEditor(cairo_t* cr, Images& images, const Font& font, const State& s)
{
  // The low band is always on; others need an index below bands, so 2 bands enable low and mid.
  auto enabled = [&](int band) { return band == kLow || band < s.bands; };
  auto fade = [](bool on) { return on ? 1.0 : kDisabled; };

  // Order matters: background, then meters, then the mask and overlays over the meters, then
  // controls, radio groups and resizer on top.
  DrawFrame(cr, images.Get("Background.png"), 1, 0, 0, 0);
  DrawFrame(cr, images.Get("corrMeter.png"), 101, FrameOf(s.corr, 101), kCorrMeter.l, kCorrMeter.t);
  for (int band : {kLow, kMid, kHigh})
    DrawFrame(cr, images.Get("widthMeter.png"), 81, FrameOf(s.meter[band], 81), kWidthMeters[band].l,
              kWidthMeters[band].t);
  // Bands 1..3 pick frames 0..2 of the mask and crossover overlay.
  const int bandsFrame = s.bands - 1;
  DrawFrame(cr, images.Get("MeterMask.png"), 3, bandsFrame, kMeterMask.l, kMeterMask.t);
  // The overlay's frame 0 is the bass-mono band and frame 1 is empty, so bass mono out picks frame
  // 1.
  DrawFrame(cr, images.Get("BassOvl.png"), 2, s.bassMonoOut ? 1 : 0, kBassOverlay.l, kBassOverlay.t);
  DrawFrame(cr, images.Get("XoverOvl.png"), 3, bandsFrame, kXoverOverlay.l, kXoverOverlay.t);

  for (int band : {kLow, kMid, kHigh})
  {
    const double y = kSliderY[band];
    // The handle's left edge travels over the track less one handle: width 0.5 puts it at 369 +
    // 112 = 481, centred on the track's middle tick.
    const double handleX = kSliderX + (kSliderTrackW - kSliderHandleW) * s.width[band];
    DrawFrame(cr, images.Get("widthKnobBkg.png"), 1, 0, kSliderX, y, fade(enabled(band)));
    DrawFrame(cr, images.Get("widthKnob.png"), 1, 0, handleX, y, fade(enabled(band)));
    ValueText(cr, font, s.widthText[band], SliderText(y));
  }

  auto knob = [&](const char* image, Point at, double value, const char* text, bool on) {
    DrawFrame(cr, images.Get(image), 101, FrameOf(value, 101), at.x, at.y, fade(on));
    ValueText(cr, font, text, KnobText(at));
  };
  // The crossover knobs follow the band count: low/mid needs two bands and mid/high needs three.
  knob("Knob.png", kBMonoKnob, s.bMono, s.bMonoText, !s.bassMonoOut);
  knob("Knob.png", kLMXovrKnob, s.lmXovr, s.lmText, s.bands >= 2);
  knob("Knob.png", kMHXovrKnob, s.mhXovr, s.mhText, s.bands == 3);
  for (int band : {kLow, kMid, kHigh})
    knob("Knob.png", {kReleaseX, kBandKnobY[band]}, s.release[band], s.releaseText[band], enabled(band));
  for (int band : {kLow, kMid, kHigh})
    knob("trimKnob.png", {kTrimX, kBandKnobY[band]}, s.trim[band], s.trimText[band], enabled(band));
  knob("trimKnob.png", kIOTrimKnob, s.ioTrim, s.ioText, true);

  // Every button uses the same two-frame image; bass mono, output and bypass are never faded.
  auto button = [&](Point at, bool lit, bool on) {
    DrawFrame(cr, images.Get("limiterBtn.png"), 2, lit ? 1 : 0, at.x, at.y, fade(on));
  };
  button(kBassMonoButton, s.bassMonoOut, true);
  button(kOutputButton, s.monoOut, true);
  button(kBypassButton, s.bypass, true);
  for (int band : {kLow, kMid, kHigh})
    button({kLimiterX, kBandButtonY[band]}, s.limiterOut[band], enabled(band));
  for (int band : {kLow, kMid, kHigh})
    button({kSoloX, kBandButtonY[band]}, s.solo[band], band == kLow ? s.bands > 1 : enabled(band));

  // Options are listed from three down, so the selected index is 3 − bands.
  RadioGroup(cr, font, kBandsGroup, {"3-Bands", "2-Bands", "1-Band"}, 3 - s.bands, true, 1);
  RadioGroup(cr, font, kLinkGroup, {"Independent", "Ganged"}, 0, false, fade(s.bands > 1));

  // The framework's corner resizer.
  cairo_move_to(cr, kEditorW, kEditorH - 17);
  // A 17-unit white triangle in the bottom-right corner.
  cairo_line_to(cr, kEditorW, kEditorH);
  cairo_line_to(cr, kEditorW - 17, kEditorH);
  cairo_close_path(cr);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// Values follow State's field order: bands, bassMonoOut, the four arrays, limiterOut, solo,
// mhXovr, lmXovr, bMono, ioTrim, corr, monoOut, bypass, then the texts.
const State kThreeBands{
  3, false,
  {0.5, 0.62, 0.8}, {0.5, 0.35, 0.7}, {0.5, 0.62, 0.33}, {0.5, 0.58, 0.71},
  {false, false, true}, {false, true, false},
  0.72, 0.33, 0.39, 0.5, 0.82,
  false, false,
  {"100 %", "124 %", "160 %"}, {"0.50", "0.35", "0.70"}, {"0.0 dB", "0.7 dB", "-1.0 dB"},
  "3000 Hz", "300 Hz", "90 Hz", "0.0 dB"};

const State kOneBand{
  1, true,
  {0.3, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.22, 0.5, 0.5},
  {false, false, false}, {false, false, false},
  0.72, 0.33, 0.39, 0.7, 0.3,
  true, true,
  {"60 %", "100 %", "100 %"}, {"0.50", "0.50", "0.50"}, {"0.0 dB", "0.0 dB", "0.0 dB"},
  "3000 Hz", "300 Hz", "90 Hz", "2.0 dB"};

} // namespace

int main(int argc, char** argv)
{
  // Exit codes: 2 for usage, 1 for an error, 0 for success.
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <resources folder> <preview.png>\n", argv[0]);
    return 2;
  }
  try
  {
    const std::filesystem::path folder = argv[1];
    Images images(folder);
    const Font font(folder / "Poppins-Medium.ttf");
    // The surface is in pixels and twice the editor's height, holding one editor above the other.
    const int w = static_cast<int>(kEditorW * kPixelsPerUnit), h = static_cast<int>(kEditorH * kPixelsPerUnit);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, 2 * h);
    cairo_t* cr = cairo_create(surface);
    // After this scale all drawing is in editor units; DrawFrame undoes it locally.
    cairo_scale(cr, kPixelsPerUnit, kPixelsPerUnit);
    DrawEditor(cr, images, font, kThreeBands);
    // Shifts by one editor height in units, so the second state fills the lower half.
    cairo_translate(cr, 0, kEditorH);
    DrawEditor(cr, images, font, kOneBand);
    // The context is released before writing. The surface is destroyed whatever the write
    // returned, and a failure is thrown afterwards.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(std::string("cannot write ") + argv[2]);
  }
  catch (const std::exception& e)
  {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
