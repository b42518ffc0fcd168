/*
 * Implements the stock controls. Bitmap controls pick a 1-based frame of a strip bitmap from their
 * value. Knobs and sliders turn mouse drags into changes relative to the value at mouse-down, with
 * finer gearing under Shift or Ctrl, and the wheel nudges the value by fixed steps. The corner
 * resizer starts the editor's resize gesture and re-anchors itself on rescale.
 */
#include "IControls.h"

#include "IGEditorDelegate.h"
#include "IGraphics.h"

#include <cmath>

namespace iplug::igraphics {

namespace {

/** One wheel step moves the value by 0.01, a fine one by 0.001. */
void NudgeValue(IControl& control, float d, bool fine)
{
  const double oldValue = control.GetValue();
  // The sum is not clamped here; SetDirty clamps it to 0..1 before sending. From 0.5, d = 2 gives
  // 0.52, or 0.502 when fine.
  control.SetValue(oldValue + (fine ? 0.001 : 0.01) * d);
  if (control.GetValue() != oldValue)
    control.SetDirty();
}

} // namespace

int IBitmapBase::FrameForValue(double value) const
{
  // Rounds the value onto frames 1 to N. With 5 frames, 0.5 gives 1 + int(2.5) = 3 and 1 gives 5;
  // the clamp catches values outside 0..1.
  return std::clamp(1 + static_cast<int>(0.5 + value * (mBitmap.N() - 1)), 1, mBitmap.N());
}

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx, EBlend blend)
: IControl(IRECT::MakeXYWH(x, y, static_cast<float>(bitmap.FW()), static_cast<float>(bitmap.FH())), paramIdx)
, IBitmapBase(bitmap)
{
  mBlend.mMethod = blend;
}

void IBitmapControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue()), &mBlend);
}

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
: IBitmapControl(x, y, bitmap, paramIdx)
{
  mDblAsSingleClick = true;
}

void IBSwitchControl::OnMouseDown(float, float, const IMouseMod&)
{
  // At least two states, so a one-frame bitmap still divides by 1 and toggles between 0 and 1.
  const int nStates = std::max(mBitmap.N(), 2);
  const double next = GetValue() + 1. / (nStates - 1);
  // Past 1 the value wraps to 0. The tolerance keeps the last state when a sum of steps lands a
  // hair above 1. With 3 frames the values run 0, 0.5, 1, 0.
  SetValue(next > 1. + 1e-9 ? 0. : next);
  SetDirty(true);
}

IKnobControlBase::IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing)
: IControl(bounds, paramIdx)
, mDirection(direction)
, mGearing(gearing)
{
}

void IKnobControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDown = true;
  // Drags accumulate from this value, not from the mouse position.
  mMouseDragValue = GetValue();
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(true, true);
}

void IKnobControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(false);
}

void IKnobControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  const double gearing = IsFineControl(mod) ? mGearing * 10. : mGearing;
  const IRECT dragBounds = GetKnobDragBounds();
  // T - B is minus the height, so an upward drag (negative dY) raises the value: height 100,
  // gearing 4 and dY -20 give +0.05. Fine control divides that by ten.
  if (mDirection == EDirection::Vertical)
    mMouseDragValue += static_cast<double>(dY) / static_cast<double>(dragBounds.T - dragBounds.B) / gearing;
  else
    mMouseDragValue += static_cast<double>(dX) / static_cast<double>(dragBounds.R - dragBounds.L) / gearing;
  // The accumulator itself is clamped, so dragging past an end and back turns the value round at
  // once.
  mMouseDragValue = std::clamp(mMouseDragValue, 0., 1.);
  SetValue(mMouseDragValue);
  SetDirty();
}

void IKnobControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float d)
{
  NudgeValue(*this, d, IsFineControl(mod));
}

// The knob's rectangle is the bitmap's frame size, centred in the given bounds.
IBKnobControl::IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
: IKnobControlBase(bounds.GetCentredInside(static_cast<float>(bitmap.FW()), static_cast<float>(bitmap.FH())),
                   paramIdx, direction, gearing)
, IBitmapBase(bitmap)
{
}

void IBKnobControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, mRECT, FrameForValue(GetValue()), &mBlend);
}

ISliderControlBase::ISliderControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing,
                                       float handleSize)
: IControl(bounds, paramIdx)
, mDirection(direction)
, mGearing(gearing)
, mTrackBounds(bounds)
, mHandleSize(handleSize)
{
}

void ISliderControlBase::OnMouseDown(float, float, const IMouseMod&)
{
  mMouseDown = true;
  mMouseDragValue = GetValue();
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(true, false);
}

void ISliderControlBase::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(false);
}

void ISliderControlBase::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  // A relative drag: one travel of the handle's centre along the track covers the whole range.
  const double gearing = IsFineControl(mod) ? mGearing * 10. : mGearing;
  // The handle's size is subtracted from the track length: track height 200, handle 20, gearing 1
  // and dY -90 add 0.5.
  if (mDirection == EDirection::Vertical)
    mMouseDragValue += static_cast<double>(-dY) / (static_cast<double>(mTrackBounds.H()) - mHandleSize) / gearing;
  else
    mMouseDragValue += static_cast<double>(dX) / (static_cast<double>(mTrackBounds.W()) - mHandleSize) / gearing;
  mMouseDragValue = std::clamp(mMouseDragValue, 0., 1.);
  SetValue(mMouseDragValue);
  SetDirty(true);
}

void ISliderControlBase::OnMouseWheel(float, float, const IMouseMod& mod, float d)
{
  NudgeValue(*this, d, IsFineControl(mod));
}

void ISliderControlBase::SnapToMouse(float x, float y, EDirection direction, const IRECT& bounds, int valIdx,
                                     double scalarMin, double scalarMax)
{
  // The point is pulled inside bounds first, so a click outside them maps to an end.
  bounds.Constrain(x, y);
  // The vertical value runs from 1 at the top to 0 at the bottom: T = 100, H = 200 and y = 150
  // give 0.75.
  const double v = direction == EDirection::Vertical ? 1. - (y - bounds.T) / bounds.H() : (x - bounds.L) / bounds.W();
  const double scaled = scalarMin + v * (scalarMax - scalarMin);
  SetValue(std::clamp(std::round(scaled / 0.001) * 0.001, 0., 1.), valIdx);
  SetDirty(true, valIdx);
}

// Along the travel axis the rectangle is trackLength long, and the handle's frame size there is
// the handle size. Across that axis, the rectangle is as wide as the handle.
IBSliderControl::IBSliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap,
                                 const IBitmap& trackBitmap, int paramIdx, EDirection direction, double gearing)
: ISliderControlBase(direction == EDirection::Vertical
                       ? IRECT::MakeXYWH(x, y, static_cast<float>(handleBitmap.FW()), trackLength)
                       : IRECT::MakeXYWH(x, y, trackLength, static_cast<float>(handleBitmap.FH())),
                     paramIdx, direction, gearing,
                     static_cast<float>(direction == EDirection::Vertical ? handleBitmap.FH() : handleBitmap.FW()))
, IBitmapBase(handleBitmap)
, mTrackBitmap(trackBitmap)
{
}

void IBSliderControl::OnResize()
{
  // The track is the track bitmap's frame centred in the rectangle, or the whole rectangle when
  // there is no track bitmap.
  mTrackBounds = mTrackBitmap.IsValid()
                   ? mRECT.GetCentredInside(static_cast<float>(mTrackBitmap.FW()), static_cast<float>(mTrackBitmap.FH()))
                   : mRECT;
  SetDirty(false);
}

IRECT IBSliderControl::GetHandleBounds(double value) const
{
  if (value < 0.)
    value = GetValue();
  const auto fw = static_cast<float>(mBitmap.FW()), fh = static_cast<float>(mBitmap.FH());
  const IRECT& t = mTrackBounds;
  // The handle travels over the track less its own size, and vertically value 1 is at the top.
  // With T = 0, H = 200, frame height 20 and value 0.25, the handle's top is at 135.
  if (mDirection == EDirection::Vertical)
    return IRECT::MakeXYWH(t.L, t.T + static_cast<float>((t.H() - fh) * (1. - value)), fw, fh);
  return IRECT::MakeXYWH(t.L + static_cast<float>((t.W() - fw) * value), t.T, fw, fh);
}

void IBSliderControl::Draw(IGraphics& g)
{
  if (mTrackBitmap.IsValid())
    g.DrawBitmap(mTrackBitmap, mTrackBounds, 1, &mBlend);
  g.DrawBitmap(mBitmap, GetHandleBounds(), 1, &mBlend);
}

ICornerResizerControl::ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
: IControl(graphicsBounds.GetFromBRHC(size, size))
, mSize(size)
, mColor(color)
, mMouseOverColor(mouseOverColor)
, mDragColor(dragColor)
{
}

void ICornerResizerControl::OnMouseDown(float, float, const IMouseMod&)
{
  GetUI()->StartResizeGesture();
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  // The drag colour wins over hover, and hover over the resting colour.
  const IColor& color = GetUI()->GetResizingInProcess() ? mDragColor : mMouseIsOver ? mMouseOverColor : mColor;
  // The triangle fills the lower-right half of the square, below its diagonal from bottom-left to
  // top-right.
  g.FillTriangle(color, mRECT.L, mRECT.B, mRECT.R, mRECT.T, mRECT.R, mRECT.B);
}

void ICornerResizerControl::OnRescale()
{
  SetTargetAndDrawRECTs(GetUI()->GetBounds().GetFromBRHC(mSize, mSize));
}

} // namespace iplug::igraphics
