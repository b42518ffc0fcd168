/*
 * Draws and drives a radio-button group: the value rounds to an option index, the rectangle splits
 * evenly into cells, and a click sets the value of the cell it hits and starts a splash from the
 * click point. Hover tracking records the cell under the pointer so Draw can highlight it.
 */
#include "IVControls.h"

#include "IGraphics.h"

#include <cmath>

namespace iplug::igraphics {

IVColorSpec::IVColorSpec(std::initializer_list<IColor> colors)
{
  // Takes at most nine colours; any extra ones in the list are dropped.
  std::copy_n(colors.begin(), std::min(colors.size(), mColors.size()), mColors.begin());
}

IVRadioButtonControl::IVRadioButtonControl(const IRECT& bounds, int paramIdx,
                                           std::initializer_list<const char*> options, const char* /*label*/,
                                           const IVStyle& style, EVShape /*shape*/, EDirection direction,
                                           float buttonSize)
: IControl(bounds, paramIdx)
, mOptions(options.begin(), options.end())
, mStyle(style)
, mDirection(direction)
, mButtonSize(buttonSize)
{
  mDblAsSingleClick = true;
  mStyle.valueText.mAlign = EAlign::Near;
  mStyle.valueText.mVAlign = EVAlign::Middle;
}

int IVRadioButtonControl::GetSelectedIdx() const
{
  // With 3 options and a value of 0.74, round(2 × 0.74) = 1 selects the middle option; a single
  // option or none always gives 0.
  return NOptions() > 1 ? static_cast<int>(std::lround((NOptions() - 1) * GetValue())) : 0;
}

IRECT IVRadioButtonControl::GetCellBounds(int idx) const
{
  // At least 1 avoids dividing by zero when there are no options; 4 options across a width of 200
  // put cell 1 at 50 to 100 from the left edge.
  const float n = static_cast<float>(std::max(NOptions(), 1));
  const float i = static_cast<float>(idx);
  if (mDirection == EDirection::Vertical)
    return {mRECT.L, mRECT.T + mRECT.H() * i / n, mRECT.R, mRECT.T + mRECT.H() * (i + 1.f) / n};
  return {mRECT.L + mRECT.W() * i / n, mRECT.T, mRECT.L + mRECT.W() * (i + 1.f) / n, mRECT.B};
}

IRECT IVRadioButtonControl::GetButtonBounds(int idx) const
{
  // The button sits in the middle of the first 1.5 button sizes of its cell.
  const IRECT cell = GetCellBounds(idx);
  // A button size of 20 and a cell left edge of 50 give a centre of 65 and a button from 55 to 75.
  const float cx = cell.L + 0.75f * mButtonSize, half = 0.5f * mButtonSize;
  return {cx - half, cell.MH() - half, cx + half, cell.MH() + half};
}

int IVRadioButtonControl::GetCellIdxForPos(float x, float y) const
{
  for (int i = 0; i < NOptions(); i++)
    if (GetCellBounds(i).Contains(x, y))
      return i;
  // A point outside every cell gives −1, which OnMouseDown ignores and OnMouseOver stores as no
  // hovered cell.
  return -1;
}

void IVRadioButtonControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  const int cell = GetCellIdxForPos(x, y);
  if (cell < 0)
    return;
  // The inverse of GetSelectedIdx: cell 2 of 3 gives 2 / 2 = 1.0.
  SetValue(NOptions() > 1 ? static_cast<double>(cell) / (NOptions() - 1) : 0.);
  SetDirty(true);
  mSplashX = x;
  mSplashY = y;
  StartAnimation(kSplashDurationMs);
}

void IVRadioButtonControl::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  const int cell = GetCellIdxForPos(x, y);
  if (cell != mMouseOverCell)
    SetDirty(false);
  mMouseOverCell = cell;
  IControl::OnMouseOver(x, y, mod);
}

void IVRadioButtonControl::OnMouseOut()
{
  mMouseOverCell = -1;
  IControl::OnMouseOut();
}

void IVRadioButtonControl::Draw(IGraphics& g)
{
  const IVColorSpec& colors = mStyle.colorSpec;
  const auto fillShape = [&](const IColor& color, const IRECT& r) { g.FillRect(color, r, &mBlend); };
  const int selected = GetSelectedIdx();
  for (int i = 0; i < NOptions(); i++)
  {
    const IRECT button = GetButtonBounds(i);
    const bool pressed = i == selected;
    if (!pressed && mStyle.drawShadows)
      fillShape(colors.GetColor(kSH), button.GetTranslated(mStyle.shadowOffset, mStyle.shadowOffset));
    fillShape(colors.GetColor(pressed ? kPR : kFG), button);
    if (i == mMouseOverCell)
      fillShape(colors.GetColor(kHL), button);
    if (IsAnimating())
    {
      // A circle grows from the click point toward the cell's width as the animation runs, clipped
      // to each button so it shows only over buttons; the clip is then cleared.
      g.PathClipRegion(button);
      g.FillCircle(colors.GetColor(kHL), mSplashX, mSplashY,
                   static_cast<float>(GetAnimationProgress()) * GetCellBounds(i).W(), &mBlend);
      g.PathClipRegion();
    }
    if (mStyle.drawFrame)
      g.DrawRect(colors.GetColor(kFR), button, &mBlend, mStyle.frameThickness);
    if (mStyle.showValue)
    {
      const IRECT cell = GetCellBounds(i);
      IText text = mStyle.valueText;
      text.mFGColor = colors.GetColor(pressed ? kPR : kX1);
      // The text starts just past the 1.5 button sizes kept for the button.
      g.DrawText(text, mOptions[i].c_str(), {cell.L + 1.5f * mButtonSize, cell.T, cell.R, cell.B}, &mBlend);
    }
  }
}

} // namespace iplug::igraphics
