/*
 * A bitmap slider that sizes its mouse target and value text from the track image, snaps the
 * handle centre to a press, and resets on Alt-click.
 */
#include "ISliderControl.h"

#include "ValueEntry.h"
#include "iplug/igraphics/IGraphics.h"

using namespace iplug::igraphics;

ISliderControl::ISliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap,
                               const IBitmap& trackBitmap, int paramIdx, EDirection direction, double gearing,
                               const IText& text)
: IBSliderControl(x, y, trackLength, handleBitmap, trackBitmap, paramIdx, direction, gearing)
{
  mText = text;
  const auto fw = static_cast<float>(trackBitmap.FW()), fh = static_cast<float>(trackBitmap.FH());
  // Sized from the track image at (x, y), not from trackLength.
  mRECT = {x, y, x + fw, y + fh}; // the mouse target keeps the handle strip along the track
  // The text strip runs from 18 px above the track's bottom edge to 4 px below it.
  mTextRect = {x, y + fh - 18.f, x + fw, y + fh + 4.f};
  mDisablePrompt = false;
}

void ISliderControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  mMouseDown = true;
  if (mod.A)
    SetValueToDefault(GetValIdxForPos(x, y));
  else
  {
    // Inset by half a handle, so the handle's centre lands under the mouse and the ends are reachable.
    const double half = mHandleSize / 2.;
    // With a 20 px handle, a track from 0 to 242 becomes 10 to 232, so a press at 10 gives value
    // 0.
    IRECT r = mTrackBounds;
    r.L = static_cast<float>(r.L + half);
    r.R = static_cast<float>(r.R - half);
    SnapToMouse(x, y, mDirection, r, kNoValIdx, 0., 1.);
  }
  // Taken after the snap or reset, so a drag in the same press goes on from where the press put
  // the handle.
  mMouseDragValue = GetValue();
}

void ISliderControl::OnMouseUp(float, float, const IMouseMod&)
{
  if (mHideCursorOnDrag)
    GetUI()->HideMouseCursor(false, true);
  mMouseDown = false;
  // Marking dirty with true sends the value again on release, even after a press that changed
  // nothing.
  SetDirty(true, kNoValIdx);
}

void ISliderControl::OnMouseDblClick(float x, float y, const IMouseMod&)
{
  PromptValueEntry(*this, x, y);
}

void ISliderControl::Draw(IGraphics& g)
{
  if (mTrackBitmap.IsValid())
    g.DrawBitmap(mTrackBitmap, mRECT.GetCentredInside(static_cast<float>(mTrackBitmap.FW()),
                                                      static_cast<float>(mTrackBitmap.FH())),
                 0, 0, &mBlend);
  // The handle always uses the bitmap's first frame.
  g.DrawBitmap(mBitmap, GetHandleBounds(-1.), 1, &mBlend);
  DrawValueText(g, *this, mTextRect);
}
