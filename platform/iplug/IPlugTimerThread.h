#pragma once
// A periodic tick on a thread of the plug-in's own, for a host that drives no timer of the
// plug-in's: whatever the tick calls runs on that thread.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace iplug {

class TimerThread
{
public:
  TimerThread() = default;
  /** Stops without the last tick: what the tick calls may already be gone. */
  ~TimerThread();
  TimerThread(const TimerThread&) = delete;
  TimerThread& operator=(const TimerThread&) = delete;

  /** Calls tick every interval on a new thread until Stop; does nothing while running. */
  void Start(std::chrono::milliseconds interval, std::function<void()> tick);
  /** Ticks once more, so that nothing asked for before the stop is left waiting, and joins. */
  void Stop();
  bool Running() const { return mThread.joinable(); }

private:
  void Run(std::chrono::milliseconds interval);
  void Join(bool lastTick);

  std::function<void()> mTick;
  std::mutex mMutex;
  std::condition_variable mWake;
  bool mStopping = false;
  bool mLastTick = true;
  std::thread mThread;
};

} // namespace iplug
