#include "IPlugWinTimer.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <mutex>
#include <utility>

namespace iplug {

namespace {

// A timer without a window carries no pointer of ours: its procedure finds the timer by its
// thread and number (numbers are the thread's own). Ticks run under the lock, so that a stop on
// another thread waits for a running one; recursive, since a tick may start or stop timers.
using Key = std::pair<DWORD, UINT_PTR>;
std::recursive_mutex gMutex;
std::map<Key, std::function<void()>*> gTicks;

void CALLBACK TimerProc(HWND, UINT, UINT_PTR timerID, DWORD)
{
  std::lock_guard lock(gMutex);
  const auto it = gTicks.find({GetCurrentThreadId(), timerID});
  if (it == gTicks.end())
    KillTimer(nullptr, timerID); // stopped on another thread, which could not kill it
  else
    (*it->second)();
}

} // namespace

void WinTimer::Start(unsigned intervalMs, std::function<void()> tick)
{
  Stop();
  std::lock_guard lock(gMutex);
  mTick = std::move(tick);
  mThreadID = GetCurrentThreadId();
  mTimerID = SetTimer(nullptr, 0, intervalMs, TimerProc);
  if (mTimerID)
    gTicks[{mThreadID, mTimerID}] = &mTick;
}

void WinTimer::Stop()
{
  std::lock_guard lock(gMutex);
  if (!mTimerID)
    return;
  gTicks.erase({mThreadID, mTimerID});
  if (GetCurrentThreadId() == mThreadID)
    KillTimer(nullptr, mTimerID);
  mTimerID = 0;
}

} // namespace iplug
