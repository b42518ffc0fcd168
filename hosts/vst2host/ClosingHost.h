#pragma once
// A host that closes the plug-in while the plug-in's UI tick is inside a call to it. At the first
// automation the plug-in tells it, it either closes the plug-in on a thread of its own and waits in
// the call for that close to return (a host whose callback waits for its UI thread while that
// thread closes the plug-in), or closes it from inside the call. It notes what the close did: whether
// it returned while the call waited, whether the record answered 0 after it, and every call that
// reached the host once it had returned. Header only, so that the Windows checks build it too.

#include "vst2/aeffectx.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vst2host {

class ClosingHost
{
public:
  enum class Closer
  {
    kOtherThread,
    kInsideTheCall,
  };

  struct Outcome
  {
    bool closed = false;            // the close has returned
    bool closedDuringCall = false;  // ... while the call it came in was still running
    bool recordAnswersZero = false; // a second close and a parameter read, made in that call after it
    int callsAfterClose = 0;        // calls the plug-in made to the host after the close had returned
  };

  explicit ClosingHost(Closer closer) : mCloser(closer) {}
  ~ClosingHost()
  {
    if (mClosing.joinable())
      mClosing.join();
  }
  ClosingHost(const ClosingHost&) = delete;
  ClosingHost& operator=(const ClosingHost&) = delete;

  /** The callback finds its host in the record's first host slot. */
  void attach(AEffect* effect) { effect->resvd1 = reinterpret_cast<VstIntPtr>(this); }

  Outcome outcome()
  {
    std::lock_guard lock(mMutex);
    return mOutcome;
  }

  static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
  {
    if (opcode == audioMasterVersion)
      return kVstVersion;
    auto* host = effect ? reinterpret_cast<ClosingHost*>(effect->resvd1) : nullptr;
    return host ? host->call(effect, opcode) : 0;
  }

private:
  // Only a guard against hanging: a close that waits for the call never returns while it waits.
  static constexpr std::chrono::seconds kGuard{10};

  VstIntPtr call(AEffect* effect, VstInt32 opcode)
  {
    std::unique_lock lock(mMutex);
    if (mOutcome.closed)
      mOutcome.callsAfterClose++;
    if (mOutcome.closed || mCloseBegun || opcode != audioMasterAutomate)
      return 0;
    mCloseBegun = true;
    if (mCloser == Closer::kInsideTheCall)
    {
      lock.unlock();
      close(effect);
      lock.lock();
    }
    else
    {
      mClosing = std::thread([this, effect] { close(effect); });
      mChanged.wait_for(lock, kGuard, [this] { return mOutcome.closed; });
    }
    if (!mOutcome.closed)
      return 0; // a host that waited for ever would hang here
    mOutcome.closedDuringCall = true;
    lock.unlock();
    const bool zero =
      effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f) == 0 && effect->getParameter(effect, 0) == 0.f;
    lock.lock();
    mOutcome.recordAnswersZero = zero;
    return 0;
  }

  void close(AEffect* effect)
  {
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
    std::lock_guard lock(mMutex);
    mOutcome.closed = true;
    mChanged.notify_all();
  }

  const Closer mCloser;
  std::mutex mMutex;
  std::condition_variable mChanged;
  bool mCloseBegun = false;
  Outcome mOutcome;
  std::thread mClosing;
};

} // namespace vst2host
