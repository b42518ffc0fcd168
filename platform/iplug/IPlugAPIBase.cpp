#include "IPlugAPIBase.h"

#include <cmath>

namespace iplug {

namespace {
// Initial-exec: in a module that a host loads with dlopen the flag then lives in the static TLS space
// glibc keeps for such modules, and every process call reads it with a plain move instead of a call
// to __tls_get_addr.
[[gnu::tls_model("initial-exec")]] thread_local bool tOnAudioThread = false;
}

AudioThreadScope::AudioThreadScope() : mWasActive(tOnAudioThread) { tOnAudioThread = true; }
AudioThreadScope::~AudioThreadScope() { tOnAudioThread = mWasActive; }
bool AudioThreadScope::Active() { return tOnAudioThread; }

IPlugAPIBase::IPlugAPIBase(const Config& config)
: IPluginBase(config)
, mUIQueue(config.nParams)
, mUIThread(std::this_thread::get_id())
{
}

bool IPlugAPIBase::OnUIThread() const
{
  return !AudioThreadScope::Active() && std::this_thread::get_id() == mUIThread.load(std::memory_order_relaxed);
}

void IPlugAPIBase::OnTimer()
{
  mUIThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
  for (const UIQueue::Notification& edit : mUIQueue.TakeNotifications())
    InformHostOfParamChange(edit.paramIdx, edit.normalizedValue);
  for (int paramIdx : mUIQueue.TakeRefreshes())
    IGEditorDelegate::SendParameterValueFromDelegate(paramIdx, GetParam(paramIdx)->GetNormalized(), true);
  OnIdle();
}

void IPlugAPIBase::SetParameterFromHost(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param || !std::isfinite(normalizedValue))
    return;
  mUIQueue.CancelNotification(paramIdx);
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, kHost);
}

void IPlugAPIBase::SetParameterValue(int paramIdx, double normalizedValue)
{
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  if (AudioThreadScope::Active())
    mUIQueue.AddNotification(paramIdx, normalizedValue);
  else
  {
    mUIQueue.CancelNotification(paramIdx);
    InformHostOfParamChange(paramIdx, normalizedValue);
  }
  OnParamChange(paramIdx, kUI);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (!GetParam(paramIdx) || !std::isfinite(normalizedValue))
    return;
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

void IPlugAPIBase::ParamChangeReachedUI(int paramIdx, EParamSource source)
{
  if (OnUIThread())
    OnParamChangeUI(paramIdx, source);
  else
    mUIQueue.AddRefresh(paramIdx);
}

} // namespace iplug
