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
  /** Stops the ticks; any thread. A tick under way on the timer's thread is not waited for (it may
   *  be waiting for this thread), and one whose message that thread is already handling may still
   *  begin: the tick keeps itself alive while it runs, and must keep alive whatever it uses. */
  void Stop();

private:
  unsigned long mThreadID = 0;
  uintptr_t mTimerID = 0;
};

} // namespace iplug
