#pragma once
// A periodic tick of the thread that starts it, with no window (Windows): a timer of that thread's
// message queue. The tick runs on that thread whenever it dispatches its messages, and not while
// it does not.

#include <cstdint>
#include <functional>

namespace iplug {

class WinTimer
{
public:
  WinTimer() = default;
  ~WinTimer() { Stop(); }
  WinTimer(const WinTimer&) = delete;
  WinTimer& operator=(const WinTimer&) = delete;

  /** Calls tick every intervalMs on the calling thread. */
  void Start(unsigned intervalMs, std::function<void()> tick);
  /** No tick after this returns: one running on the timer's thread is waited for. Any thread. */
  void Stop();

private:
  std::function<void()> mTick;
  unsigned long mThreadID = 0;
  uintptr_t mTimerID = 0;
};

} // namespace iplug
