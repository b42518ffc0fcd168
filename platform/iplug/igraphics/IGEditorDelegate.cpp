/*
 * Owns the delegate's IGraphics for as long as the editor is open. OpenWindow builds it through
 * the installed factory, applying the held screen scale and the size and scale kept at the last
 * CloseWindow. CloseWindow saves those values and destroys the graphics object. While it is
 * closed, GetEditorWindowSize answers from the saved values, and parameter changes from the
 * delegate reach no controls.
 */
#include "IGEditorDelegate.h"

#include "IGraphics.h"

#include <cmath>

namespace iplug::igraphics {

IGEditorDelegate::IGEditorDelegate(int nParams)
: IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate() = default;

void* IGEditorDelegate::OpenWindow(void* pParent, bool embed)
{
  if (!mGraphics)
  {
    mGraphics.reset(CreateGraphics());
    if (mGraphics)
      mGraphics->SetScreenScale(mScreenScale);
    // mLastWidth stays 0 until the first close, so the first open keeps whatever size the factory
    // gave.
    if (mGraphics && mLastWidth > 0)
      mGraphics->Resize(mLastWidth, mLastHeight, mLastScale);
  }
  return mGraphics ? mGraphics->OpenWindow(pParent, embed) : nullptr;
}

void IGEditorDelegate::SetScreenScale(float scale)
{
  if (!std::isfinite(scale) || scale < 0.1f)
    return;
  mScreenScale = scale;
  if (mGraphics)
    mGraphics->SetScreenScale(scale);
}

void IGEditorDelegate::CloseWindow()
{
  if (mGraphics)
  {
    mLastWidth = mGraphics->Width();
    mLastHeight = mGraphics->Height();
    mLastScale = mGraphics->GetDrawScale();
    mGraphics->CloseWindow();
    mGraphics.reset();
  }
  OnUIClose();
}

void IGEditorDelegate::TickEditor()
{
  if (mGraphics)
    mGraphics->Paint();
}

bool IGEditorDelegate::GetEditorWindowSize(int& w, int& h) const
{
  if (mGraphics)
  {
    w = mGraphics->WindowWidth();
    h = mGraphics->WindowHeight();
    return true;
  }
  if (mLastWidth <= 0)
    return false;
  // Recomputed at the current screen scale: 300 units at draw scale 1.5 and screen scale 2 give
  // PixelSize(300, 3) = 900 pixels.
  w = IGraphics::PixelSize(mLastWidth, mLastScale * mScreenScale);
  h = IGraphics::PixelSize(mLastHeight, mLastScale * mScreenScale);
  return true;
}

IGraphics* IGEditorDelegate::CreateGraphics()
{
  return mMakeGraphicsFunc ? mMakeGraphicsFunc() : nullptr;
}

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics)
{
  if (mLayoutFunc)
    mLayoutFunc(pGraphics);
}

void IGEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  if (mGraphics)
  {
    const IParam* pParam = GetParam(paramIdx);
    // Controls take normalized values; with no such parameter the value is passed on unconverted.
    const double normalizedValue = normalized || !pParam ? value : pParam->ToNormalized(value);
    mGraphics->ForControlWithParam(paramIdx, [normalizedValue](IControl& control) {
      control.SetValueFromDelegate(normalizedValue);
    });
  }
  IEditorDelegate::SendParameterValueFromDelegate(paramIdx, value, normalized);
}

} // namespace iplug::igraphics
