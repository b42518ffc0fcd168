#include "IPlugWinTimer.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace iplug {

namespace {

// A timer without a window carries no pointer of ours: its procedure finds the tick by its thread
// and number (numbers are the thread's own). The tick runs outside the lock, on the procedure's
// own reference to it, so that a stop on another thread never waits for it.
using Key = std::pair<DWORD, UINT_PTR>;
using Tick = std::shared_ptr<const std::function<void()>>;
std::mutex gMutex;
std::map<Key, Tick> gTicks;

void CALLBACK TimerProc(HWND, UINT, UINT_PTR timerID, DWORD)
{
  Tick tick;
  {
    std::lock_guard lock(gMutex);
    if (const auto it = gTicks.find({GetCurrentThreadId(), timerID}); it != gTicks.end())
      tick = it->second;
  }
  if (tick)
    (*tick)();
  else
    KillTimer(nullptr, timerID); // stopped on another thread, which could not kill it
}

} // namespace

void WinTimer::Start(unsigned intervalMs, std::function<void()> tick)
{
  Stop();
  auto shared = std::make_shared<const std::function<void()>>(std::move(tick));
  std::lock_guard lock(gMutex);
  mThreadID = GetCurrentThreadId();
  mTimerID = SetTimer(nullptr, 0, intervalMs, TimerProc);
  if (mTimerID)
    gTicks[{mThreadID, mTimerID}] = std::move(shared);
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
