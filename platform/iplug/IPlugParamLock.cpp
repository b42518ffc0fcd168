#include "IPlugParamLock.h"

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

ParamLock::ParamLock(int nParams)
: mNParams(nParams)
, mDeferred(std::make_unique<std::atomic<bool>[]>(nParams))
{
}

// Sequentially consistent throughout: a thread that leaves a change and then tries the lock, and a
// holder that lets go and then looks for changes left, cannot both miss each other.
bool ParamLock::TryLock()
{
  const std::thread::id self = std::this_thread::get_id();
  // Only this thread ever stores its own id, so finding it needs no ordering.
  if (mHolder.load(std::memory_order_relaxed) == self)
  {
    mDepth++;
    return true;
  }
  std::thread::id none;
  if (!mHolder.compare_exchange_strong(none, self))
    return false;
  mDepth = 1;
  return true;
}

void ParamLock::Lock()
{
  while (!TryLock())
    std::this_thread::yield();
}

bool ParamLock::Unlock()
{
  if (--mDepth > 0)
    return false;
  mHolder.store(std::thread::id());
  return true;
}

bool ParamLock::HeldOnce() const
{
  return mHolder.load(std::memory_order_relaxed) == std::this_thread::get_id() && mDepth == 1;
}

void ParamLock::Defer(int paramIdx)
{
  if (paramIdx >= 0 && paramIdx < mNParams)
    mDeferred[paramIdx].store(true);
}

// A plain load first: every block runs this, and a flag is seldom set.
int ParamLock::TakeDeferred()
{
  for (int i = 0; i < mNParams; i++)
    if (mDeferred[i].load() && mDeferred[i].exchange(false))
      return i;
  return -1;
}

bool ParamLock::AnyDeferred() const
{
  for (int i = 0; i < mNParams; i++)
    if (mDeferred[i].load())
      return true;
  return false;
}

} // namespace iplug
