/*
 * Routes parameter edits between host, editor and audio thread. Edits go through two queues:
 * mUIQueue, drained on each timer tick, and mToldOnRelease, drained when a non-audio thread lets
 * go of the parameter lock. The UI thread's id is recorded by each tick and decides whether editor
 * work runs at once or waits for the tick.
 */
#include "IPlugAPIBase.h"

#include <cmath>

namespace iplug {

IPlugAPIBase::IPlugAPIBase(const Config& config)
: IPluginBase(config)
, mUIQueue(config.nParams)
, mToldOnRelease(config.nParams)
, mUIThread(std::this_thread::get_id())
{
}

bool IPlugAPIBase::OnUIThread() const
{
  // A marked audio thread never counts as the UI thread, even when the host calls it with the same
  // id.
  return !AudioThreadScope::Active() && std::this_thread::get_id() == mUIThread.load(std::memory_order_relaxed);
}

void IPlugAPIBase::OnTimer()
{
  // Stored first, so the editor calls below already pass OnUIThread.
  mUIThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  {
    ParamChangeScope changes(*this); // runs whatever was left to a holder that has let go since
  }
  // Notifications are made before the refreshes, so the host hears of audio-thread edits first.
  for (const UIQueue::Notification& edit : mUIQueue.TakeNotifications())
    InformHostOfParamChange(edit.paramIdx, edit.normalizedValue);
  // Only the index was queued, so the control shows the parameter's value at this tick.
  for (int paramIdx : mUIQueue.TakeRefreshes())
    IGEditorDelegate::SendParameterValueFromDelegate(paramIdx, GetParam(paramIdx)->GetNormalized(), true);
  OnIdle();
}

void IPlugAPIBase::SetParameterFromHost(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  // An unknown index or a NaN or infinite value is ignored.
  if (!param || !std::isfinite(normalizedValue))
    return;
  ParamChangeScope changes(*this);
  mUIQueue.CancelNotification(paramIdx);
  mToldOnRelease.CancelNotification(paramIdx);
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, kHost);
}

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue)
{
  ParamChangeScope changes(*this);
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  if (AudioThreadScope::Active())
    mUIQueue.AddNotification(paramIdx, normalizedValue);
  else
  {
    mUIQueue.CancelNotification(paramIdx);
    // The host hears of this when the outermost scope on this thread ends, not at the next tick.
    mToldOnRelease.AddNotification(paramIdx, normalizedValue);
  }
  OnParamChange(paramIdx, kUI);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (!GetParam(paramIdx) || !std::isfinite(normalizedValue))
    return;
  // This outer scope keeps the lock across both steps, so the host is told only after
  // ParamChangeReachedUI.
  ParamChangeScope changes(*this);
  SetParameterValue(paramIdx, normalizedValue);
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  ParamChangeReachedUI(paramIdx, kUI);
}

void IPlugAPIBase::SendParameterValueFromDelegate(int paramIdx, double value, bool normalized)
{
  if (OnUIThread())
    IGEditorDelegate::SendParameterValueFromDelegate(paramIdx, value, normalized);
  else
    mUIQueue.AddRefresh(paramIdx);
}

void IPlugAPIBase::OnValuesReplaced()
{
  mUIQueue.CancelAllNotifications();
  mToldOnRelease.CancelAllNotifications();
}

void IPlugAPIBase::ParamLockReleased()
{
  // The host is never called from the audio thread; its edits wait in mUIQueue.
  if (AudioThreadScope::Active())
    return;
  for (const UIQueue::Notification& edit : mToldOnRelease.TakeNotifications())
    InformHostOfParamChange(edit.paramIdx, edit.normalizedValue);
}

void IPlugAPIBase::ParamChangeReachedUI(int paramIdx, EParamSource source)
{
  if (OnUIThread())
    OnParamChangeUI(paramIdx, source);
  else
    mUIQueue.AddRefresh(paramIdx);
}

} // namespace iplug
