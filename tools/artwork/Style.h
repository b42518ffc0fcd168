#pragma once
// The one palette of the editor: a dark graphite body, cyan for values, amber for trims and lit buttons.

#include "Canvas.h"

namespace artwork::style {

constexpr Colour kBase = Hex(0x141619);
constexpr Colour kBaseLight = Hex(0x1b1e22);
constexpr Colour kPanelTop = Hex(0x262a30);
constexpr Colour kPanelBottom = Hex(0x1e2126);
constexpr Colour kPanelEdge = Hex(0x30353c);
constexpr Colour kWell = Hex(0x0d0f12);
constexpr Colour kReadout = Hex(0x0c0a0b);
constexpr Colour kGuide = Hex(0x2b3038);

constexpr Colour kCaption = Hex(0x7d8692);
constexpr Colour kLabel = Hex(0xc3cad3);
constexpr Colour kFaint = Hex(0x4a515b);

constexpr Colour kAccent = Hex(0x38d3e6);
constexpr Colour kAccentDeep = Hex(0x1a8fa3);
constexpr Colour kTrim = Hex(0xf3a43b);
constexpr Colour kLit = Hex(0xffb547);
constexpr Colour kNegative = Hex(0xff5d4d);

constexpr double kCaptionSize = 9.0;
constexpr double kCaptionTracking = 1.1;

} // namespace artwork::style
