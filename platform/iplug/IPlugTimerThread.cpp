/*
 * Runs the tick on its own thread once per interval until Join sets mStopping under the mutex and
 * wakes the thread. Stop asks for one final tick first; the destructor does not. The tick always
 * runs with the mutex released, so Join never waits on it to take the lock.
 */
#include "IPlugTimerThread.h"

namespace iplug {

TimerThread::~TimerThread()
{
  Join(false);
}

void TimerThread::Start(std::chrono::milliseconds interval, std::function<void()> tick)
{
  if (Running())
    return;
  mTick = std::move(tick);
  mStopping = false;
  mThread = std::thread([this, interval] { Run(interval); });
}

void TimerThread::Stop()
{
  Join(true);
}

void TimerThread::Run(std::chrono::milliseconds interval)
{
  std::unique_lock lock(mMutex);
  for (;;)
  {
    // The predicate lets a stop that arrives between two waits still end the next wait at once.
    const bool stopping = mWake.wait_for(lock, interval, [this] { return mStopping; });
    if (stopping && !mLastTick)
      return;
    lock.unlock();
    mTick();
    lock.lock();
    if (stopping)
      return;
  }
}

void TimerThread::Join(bool lastTick)
{
  if (!Running())
    return;
  {
    std::lock_guard lock(mMutex);
    mStopping = true;
    mLastTick = lastTick;
  }
  mWake.notify_one();
  mThread.join();
}

} // namespace iplug
