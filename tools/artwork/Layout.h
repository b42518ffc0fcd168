#pragma once
// Where the editor places its controls, in editor units of the 881 x 440 window. The background is
// drawn around these rectangles, and the preview places the strips on them.

#include "Canvas.h"

#include <array>

namespace artwork::layout {

constexpr double kEditorW = 881, kEditorH = 440;

// Rows of the three bands, indexed low, mid, high as the plug-in does.
constexpr int kLow = 0, kMid = 1, kHigh = 2;
constexpr std::array<const char*, 3> kBandNames{"LOW", "MID", "HIGH"};

constexpr Rect kCorrMeter{391, 400, 620, 409};
constexpr std::array<Rect, 3> kWidthMeters{{{103, 244, 343, 309}, {103, 151, 343, 216}, {103, 58, 343, 123}}};
constexpr Rect kMeterMask{101, 47, 344, 230};
constexpr Rect kBassOverlay{110, 325, 335, 345};
constexpr Rect kXoverOverlay{11, 49, 83, 237};

// Sliders: the track image's top left; the handle runs in the top 34 units, the value text below.
constexpr double kSliderX = 369;
constexpr std::array<double, 3> kSliderY{258.5, 165.5, 72.5};
constexpr double kSliderTrackW = 242, kSliderHandleW = 18;

struct Point
{
  double x, y;
};

constexpr Point kBMonoKnob{18, 267};
constexpr Point kLMXovrKnob{18, 160.5};
constexpr Point kMHXovrKnob{18, 67.5};
constexpr double kReleaseX = 669, kTrimX = 752;
constexpr std::array<double, 3> kBandKnobY{249, 158, 63};
constexpr Point kIOTrimKnob{719, 376};
constexpr double kKnobSize = 60;

constexpr Point kBassMonoButton{50, 324};
constexpr Point kOutputButton{658, 391};
constexpr Point kBypassButton{823, 391};
constexpr double kLimiterX = 632, kSoloX = 833;
constexpr std::array<double, 3> kBandButtonY{263, 172, 77};
constexpr double kButtonSize = 23;

// The two vector-drawn radio groups.
constexpr Rect kBandsGroup{265, 368, 353, 423};
constexpr Rect kLinkGroup{480, 328, 737, 346};

// Value text of a knob at (x, y): over its lowest 16 units and 4 below; of a slider: below the handle strip.
constexpr Rect KnobText(Point knob)
{
  return {knob.x, knob.y + kKnobSize - 16, knob.x + kKnobSize, knob.y + kKnobSize + 4};
}
constexpr Rect SliderText(double y)
{
  return {kSliderX, y + 42, kSliderX + kSliderTrackW, y + 64};
}

} // namespace artwork::layout
