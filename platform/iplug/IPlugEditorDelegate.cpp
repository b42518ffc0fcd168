#include "IPlugEditorDelegate.h"

#include <new>

namespace iplug {

IEditorDelegate::IEditorDelegate(int nParams)
: mParamLock(nParams)
{
  mParams.reserve(nParams);
  for (int i = 0; i < nParams; i++)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int paramIdx)
{
  return paramIdx >= 0 && paramIdx < NParams() ? mParams[paramIdx].get() : nullptr;
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const
{
  return paramIdx >= 0 && paramIdx < NParams() ? mParams[paramIdx].get() : nullptr;
}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource, int)
{
  ParamChangeScope changes(*this);
  if (changes.Held())
    OnParamChange(paramIdx);
  else
    mParamLock.Defer(paramIdx);
}

void IEditorDelegate::OnParamReset(EParamSource source)
{
  ParamChangeScope changes(*this);
  for (int i = 0; i < NParams(); i++)
  {
    OnParamChange(i, source);
    ParamChangeReachedUI(i, source);
  }
}

void IEditorDelegate::OnUIOpen()
{
  for (int i = 0; i < NParams(); i++)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}

void IEditorDelegate::OnRestoreState()
{
  OnUIOpen();
}

void IEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double, bool)
{
  OnParamChangeUI(paramIdx, kDelegate);
}

ParamChangeScope::ParamChangeScope(IEditorDelegate& delegate)
: mDelegate(delegate)
{
  ParamLock& lock = delegate.mParamLock;
  if (AudioThreadScope::Active())
    mHeld = lock.TryLock();
  else
  {
    lock.Lock();
    mHeld = true;
  }
}

ParamChangeScope::~ParamChangeScope()
{
  ParamLock& lock = mDelegate.mParamLock;
  if (!mHeld)
  {
    // The holder may have let go meanwhile, without seeing what this thread left.
    if (!lock.AnyDeferred() || !lock.TryLock())
      return;
  }
  for (;;)
  {
    if (lock.HeldOnce())
      RunDeferredChanges();
    if (!lock.Unlock())
      return;
    // A change left after the last look, by a thread that then found the lock still held.
    if (!lock.AnyDeferred() || !lock.TryLock())
      break;
  }
  try
  {
    mDelegate.ParamLockReleased();
  }
  catch (const std::bad_alloc&)
  {
    // Out of memory: the host is not told of these edits, rather than the process ending here.
  }
}

void ParamChangeScope::RunDeferredChanges()
{
  for (int paramIdx; (paramIdx = mDelegate.mParamLock.TakeDeferred()) >= 0;)
  {
    try
    {
      mDelegate.OnParamChange(paramIdx, kHost);
    }
    catch (const std::bad_alloc&)
    {
      // The change came with another thread's call, which has returned: no caller is left to hear
      // of it, and the lock must still be let go.
    }
  }
}

} // namespace iplug
