#pragma once
// The part of a plug-in that talks to its host: host parameter changes, edits made on the plug-in's
// side (the editor's and the plug-in's own pushes), and the UI thread's timer.
//
// Threads. The UI thread is the thread that drives the 20 ms timer (OnTimer), whatever thread the
// host uses for it; until the first tick, the thread that created the instance. A format wrapper
// marks its process call with an AudioThreadScope. Changes are carried out one thread at a time,
// under the parameter lock (IPlugParamLock.h), which is never held across a call into the host.
// An edit made on the audio thread (a push from OnParamChange there) takes effect at once, its
// parameter's case included, exactly as inline; only telling the host waits in the UI queue for
// the next tick. An edit made on another thread is told to the host as soon as that thread lets go
// of the lock. Editor work (control refresh, OnParamChangeUI) caused on any thread other than the
// UI thread waits for the next tick.

#include "IPlugPluginBase.h"
#include "IPlugUIQueue.h"

#include <atomic>
#include <thread>

namespace iplug {

class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config);

  /** One tick of the 20 ms timer, on the UI thread: changes still left to a holder of the parameter
   *  lock, waiting editor work, then OnIdle. */
  void OnTimer();
  /** Called at every tick, editor open or not. */
  virtual void OnIdle() {}

  /** A value the host delivers, on whatever thread it delivers it: sets the parameter and runs
   *  OnParamChange. A notification of an earlier edit of the same parameter still waiting for the
   *  UI thread is dropped, so that it cannot undo the host's newer value. */
  void SetParameterFromHost(int paramIdx, double normalizedValue);

  /** Sets the parameter, tells the host (at the next tick when on the audio thread, else when the
   *  lock is let go) and runs OnParamChange, as an editor edit does. Told off the audio thread, it
   *  replaces a notification waiting for the tick. */
  void SetParameterValue(int paramIdx, double normalizedValue);

  /** The push: SetParameterValue, the value set once more, then OnParamChangeUI. */
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override { BeginInformHostOfParamChange(paramIdx); }
  void EndInformHostOfParamChangeFromUI(int paramIdx) override { EndInformHostOfParamChange(paramIdx); }

  /** Control refresh; off the UI thread it waits for the next tick and then shows the value the
   *  parameter has at that moment. */
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;

protected:
  /** How the host learns of an edit made on the plug-in's side; each format wrapper fills these. */
  virtual void BeginInformHostOfParamChange(int /*paramIdx*/) {}
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}
  virtual void EndInformHostOfParamChange(int /*paramIdx*/) {}

  bool OnUIThread() const;
  void ParamChangeReachedUI(int paramIdx, EParamSource source) override;
  /** A notification still waiting from before a restore would undo it once the host heard it. */
  void OnValuesReplaced() override;
  /** Off the audio thread: the host hears of the edits made under the lock. */
  void ParamLockReleased() override;

private:
  UIQueue mUIQueue;
  UIQueue mToldOnRelease; // edits made off the audio thread, told when the lock is let go
  std::atomic<std::thread::id> mUIThread;
};

} // namespace iplug
