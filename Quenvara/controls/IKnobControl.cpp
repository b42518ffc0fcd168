#include "IKnobControl.h"

#include "ValueEntry.h"
#include "iplug/igraphics/IGraphics.h"

using namespace iplug::igraphics;

IKnobControl::IKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, const IText& text)
: IBKnobControl(bounds, bitmap, paramIdx, EDirection::Vertical, 4.)
{
  mText = text;
  mRECT = bounds; // the mouse target stays the frame centred in the bounds
  const auto fw = static_cast<float>(bitmap.FW()), fh = static_cast<float>(bitmap.FH());
  mKnobRect = {bounds.L, bounds.T, bounds.L + fw, bounds.T + fh};
  mTextRect = {bounds.L, bounds.T + fh - 16.f, bounds.L + fw, bounds.T + fh + 4.f};
  mDisablePrompt = false;
}

void IKnobControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDown = true;
  // Taken before the reset: a drag in the same press goes on from the value before the Alt-click.
  mMouseDragValue = GetValue();
  if (mod.A)
    SetValueToDefault(GetValIdxForPos(x, y));
}

void IKnobControl::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  SetDirty(true, kNoValIdx);
}

void IKnobControl::OnMouseDblClick(float x, float y, const IMouseMod&)
{
  PromptValueEntry(*this, x, y);
}

void IKnobControl::Draw(IGraphics& g)
{
  const int n = mBitmap.N();
  const int frame = static_cast<int>((n - 1) * GetValue() + 0.5);
  g.DrawBitmap(mBitmap, mKnobRect, frame < 0 ? 1 : std::min(frame + 1, n), &mBlend);
  DrawValueText(g, *this, mTextRect);
}
