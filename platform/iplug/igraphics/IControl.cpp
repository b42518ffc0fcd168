/*
 * Implements the base control. Attach links it to its IGraphics and to the editor delegate. Values
 * from the plug-in arrive through SetValueFromDelegate. User edits leave through SetDirty(true),
 * which sends the value to the delegate and lets the parameter's other controls follow. Text and
 * menu entry are converted through the bound parameter and wrapped in a begin/end gesture.
 */
#include "IControl.h"

#include "IGEditorDelegate.h"
#include "IGraphics.h"

#include <algorithm>

namespace iplug::igraphics {

IControl::IControl(const IRECT& bounds, int paramIdx)
: mRECT(bounds)
, mTargetRECT(bounds)
, mParamIdx(paramIdx)
{
}

void IControl::Attach(IGraphics& graphics, IGEditorDelegate& delegate, int tag)
{
  mGraphics = &graphics;
  mDelegate = &delegate;
  mTag = tag;
}

const IParam* IControl::GetParam() const
{
  // Before Attach there is no delegate, so no parameter is found.
  return mDelegate ? mDelegate->GetParam(mParamIdx) : nullptr;
}

void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  // Redraws only when the hover state changes.
  if (!mMouseIsOver)
    SetDirty(false);
  mMouseIsOver = true;
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
    SetDirty(false);
  mMouseIsOver = false;
}

void IControl::SetValueFromDelegate(double value, int valIdx)
{
  if (mGraphics && mGraphics->GetCapturedControl() == this)
    return; // the mouse holding the control wins over automation
  if (GetValue(valIdx) != value)
  {
    SetValue(value, valIdx);
    SetDirty(false);
  }
}

void IControl::SetValueToDefault(int valIdx)
{
  if (const IParam* pParam = GetParam())
    SetValue(pParam->GetDefault(true), valIdx);
  SetDirty(true, valIdx);
}

void IControl::SetDirty(bool triggerAction, int)
{
  mValue = std::clamp(mValue, 0., 1.);
  mDirty = true;
  // mGraphics is not checked here because Attach sets it together with mDelegate.
  if (triggerAction && mParamIdx > kNoParameter && mDelegate)
  {
    mDelegate->SendParameterValueFromUI(mParamIdx, mValue);
    mGraphics->UpdatePeers(*this);
  }
}

void IControl::PromptUserInput(int valIdx)
{
  // The prompt opens only for a valid value index, a bound parameter the delegate knows, and when
  // prompts are enabled, which by default they are not.
  if (valIdx <= kNoValIdx || mParamIdx <= kNoParameter || mDisablePrompt || !GetParam())
    return;
  constexpr float kEntryW = 40.f, kEntryH = 16.f;
  mGraphics->PromptUserInput(*this, mRECT.GetCentredInside(kEntryW, kEntryH), valIdx);
}

void IControl::OnTextEntryCompletion(const char* str, int valIdx)
{
  const IParam* pParam = GetParam();
  if (!pParam)
    return;
  if (const std::optional<double> value = pParam->StringToValue(str))
    ApplyUserInput(pParam->ToNormalized(*value), valIdx);
}

void IControl::OnPopupMenuSelection(int itemIdx, int valIdx)
{
  if (const IParam* pParam = GetParam())
    ApplyUserInput(pParam->ToNormalized(itemIdx), valIdx);
}

void IControl::ApplyUserInput(double normalized, int valIdx)
{
  // An unchanged value is dropped, so the host sees no empty gesture.
  if (normalized == GetValue(valIdx))
    return;
  mDelegate->BeginInformHostOfParamChangeFromUI(mParamIdx);
  SetValue(normalized, valIdx);
  SetDirty(true, valIdx);
  mDelegate->EndInformHostOfParamChangeFromUI(mParamIdx);
}

void IControl::SetTargetAndDrawRECTs(const IRECT& bounds)
{
  mRECT = mTargetRECT = bounds;
  OnResize();
}

void IControl::SetDisabled(bool disable)
{
  mBlend.mWeight = disable ? GRAYED_ALPHA : 1.f;
  mDisabled = disable;
  SetDirty(false);
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::StartAnimation(double durationMs)
{
  mAnimationStart = mGraphics ? mGraphics->Now() : 0.;
  mAnimationDuration = durationMs;
  mAnimationProgress = 0.;
  SetDirty(false);
}

void IControl::Animate()
{
  if (!IsAnimating())
    return;
  // Progress is elapsed time over duration: started at 1000 with a duration of 300, it is 0.5 at
  // 1150.
  mAnimationProgress = (mGraphics->Now() - mAnimationStart) / mAnimationDuration;
  if (mAnimationProgress >= 1.)
  {
    // Zeroing the duration ends the animation, since IsAnimating then reports false.
    mAnimationDuration = 0.;
    mAnimationProgress = 0.;
  }
  SetDirty(false);
}

} // namespace iplug::igraphics
