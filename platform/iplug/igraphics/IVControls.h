#pragma once
// Vector-drawn controls and their style.

#include "IControl.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace iplug::igraphics {

enum EVColor { kBG, kFG, kPR, kFR, kHL, kSH, kX1, kX2, kX3, kNumVColors };

/** The nine colours of a vector style: background, foreground, pressed, frame, highlight, shadow
 *  and three extras. */
struct IVColorSpec
{
  std::array<IColor, kNumVColors> mColors{COLOR_TRANSPARENT, COLOR_GRAY, COLOR_WHITE, COLOR_GRAY, DEFAULT_HLCOLOR,
                                          COLOR_TRANSPARENT, COLOR_GRAY, DEFAULT_X2COLOR, DEFAULT_X3COLOR};

  IVColorSpec() = default;
  /** Colours in the order above; any not given keep their defaults. */
  IVColorSpec(std::initializer_list<IColor> colors);
  const IColor& GetColor(EVColor color) const { return mColors[color]; }
};

struct IVStyle
{
  bool hideCursor = true;
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;
  bool drawShadows = true;
  bool emboss = false;
  float roundness = 0.f;
  float frameThickness = 1.f;
  float shadowOffset = 3.f;
  float widgetFrac = 1.f;
  float angle = 0.f;
  IVColorSpec colorSpec;
  IText labelText = DEFAULT_LABEL_TEXT;
  IText valueText = DEFAULT_VALUE_TEXT;
};

/** A group of options bound to an enumerated parameter: the rectangle is split into one cell per
 *  option, each a square button and the option's text beside it. The label is not drawn. Option i stands for the value
 *  i / (n − 1); a click in a cell selects it, with a short splash from the click point. */
class IVRadioButtonControl : public IControl
{
public:
  IVRadioButtonControl(const IRECT& bounds, int paramIdx, std::initializer_list<const char*> options,
                       const char* label, const IVStyle& style, EVShape shape, EDirection direction,
                       float buttonSize);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;
  void Draw(IGraphics& g) override;

  int NOptions() const { return static_cast<int>(mOptions.size()); }
  /** The option nearest the value: round((n − 1) × value). */
  int GetSelectedIdx() const;
  IRECT GetCellBounds(int idx) const;
  IRECT GetButtonBounds(int idx) const;

  static constexpr double kSplashDurationMs = 100.;

private:
  int GetCellIdxForPos(float x, float y) const;

  std::vector<std::string> mOptions;
  std::string mLabel;
  IVStyle mStyle;
  EDirection mDirection;
  float mButtonSize;
  int mMouseOverCell = -1;
  float mSplashX = 0.f, mSplashY = 0.f;
};

} // namespace iplug::igraphics
