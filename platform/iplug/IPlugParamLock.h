#pragma once
// Parameter changes arrive on every thread a host has: its audio thread, its UI thread and its
// other threads. A change is more than its value: it derives members, and may move other
// parameters to keep a rule between them. So one thread at a time carries out changes: the
// framework holds this lock around every OnParamChange, every pass over all values, every restore
// and every reset, and a block holds it while it takes what it reads of the parameters.
//
// The audio thread never waits. There the lock is only tried; when another thread holds it, the
// value is set all the same and its OnParamChange is left to the holder, which runs every change
// left to it before it lets go. Whoever takes the lock next runs what was left after that.

#include <atomic>
#include <memory>
#include <thread>

namespace iplug {

/** Marks the current thread as the audio thread for as long as it lives. */
class AudioThreadScope
{
public:
  AudioThreadScope();
  ~AudioThreadScope();
  AudioThreadScope(const AudioThreadScope&) = delete;
  AudioThreadScope& operator=(const AudioThreadScope&) = delete;

  static bool Active();

private:
  bool mWasActive;
};

class ParamLock
{
public:
  explicit ParamLock(int nParams);

  /** Takes the lock, or takes it once more on the thread that holds it; false when another thread
   *  holds it. Never waits and never calls the system. */
  bool TryLock();
  /** Takes the lock, waiting for the holder (which holds it only while it changes parameters). */
  void Lock();
  /** True when this released the lock, the holder's last Unlock. */
  bool Unlock();
  /** Held by the calling thread, once: its outermost hold. */
  bool HeldOnce() const;

  /** The change of paramIdx is left to the holder. */
  void Defer(int paramIdx);
  /** Holder: a parameter whose change was left to it, taken off the list; -1 when none is left. */
  int TakeDeferred();
  bool AnyDeferred() const;

private:
  int mNParams;
  std::atomic<std::thread::id> mHolder{};
  int mDepth = 0; // the holder's alone
  std::unique_ptr<std::atomic<bool>[]> mDeferred;
};

} // namespace iplug
