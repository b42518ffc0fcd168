#pragma once
// The editor's view of a plug-in: its parameters and the hooks through which values reach the editor.

#include "IPlugConstants.h"
#include "IPlugParamLock.h"
#include "IPlugParameter.h"

#include <memory>
#include <vector>

namespace iplug {

class IEditorDelegate
{
public:
  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;
  int NParams() const { return static_cast<int>(mParams.size()); }

  /** A parameter has taken a new value. The framework calls the three-argument form, which takes
   *  the parameter lock (see IPlugParamLock.h), drops the source and sample offset and runs the
   *  plug-in's form; on the audio thread, while another thread holds the lock, it leaves the change
   *  to that thread. */
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  virtual void OnParamChange(int /*paramIdx*/) {}
  /** A parameter's value has reached the editor side. */
  virtual void OnParamChangeUI(int /*paramIdx*/, EParamSource /*source*/ = kUnknown) {}

  /** The pass after construction, a restore or a preset recall: every index in order, under the
   *  parameter lock (or left to its holder, as OnParamChange is). */
  virtual void OnParamReset(EParamSource source);
  /** The editor has opened: every control takes its parameter's value. */
  virtual void OnUIOpen();
  virtual void OnUIClose() {}
  /** Saved values or a preset have been loaded: every control takes its parameter's value. */
  virtual void OnRestoreState();

  /** Sets the controls of paramIdx without telling the host, then runs OnParamChangeUI. */
  virtual void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized);
  /** An edit made on the plug-in's side: the host is told and OnParamChange runs. */
  virtual void SendParameterValueFromUI(int /*paramIdx*/, double /*normalizedValue*/) {}
  virtual void BeginInformHostOfParamChangeFromUI(int /*paramIdx*/) {}
  virtual void EndInformHostOfParamChangeFromUI(int /*paramIdx*/) {}
  /** The editor has taken a new size in pixels from the user (the corner resizer): a format
   *  wrapper asks its host to fit the window around it. */
  virtual void EditorResizeFromUI(int /*viewWidth*/, int /*viewHeight*/) {}

protected:
  /** Runs OnParamChangeUI where editor work may run now; the API base defers it off the UI thread. */
  virtual void ParamChangeReachedUI(int paramIdx, EParamSource source) { OnParamChangeUI(paramIdx, source); }
  /** The calling thread has let go of the parameter lock (after the changes left to it). */
  virtual void ParamLockReleased() {}

private:
  friend class ParamChangeScope;

  std::vector<std::unique_ptr<IParam>> mParams;
  ParamLock mParamLock;
};

/** Holds the parameter lock for its lifetime: waiting for it off the audio thread, only trying on
 *  it. Scopes nest on one thread. The last one to end runs the changes left to this thread before
 *  it lets go. */
class ParamChangeScope
{
public:
  explicit ParamChangeScope(IEditorDelegate& delegate);
  ~ParamChangeScope();
  ParamChangeScope(const ParamChangeScope&) = delete;
  ParamChangeScope& operator=(const ParamChangeScope&) = delete;

  /** False on the audio thread while another thread holds the lock. */
  bool Held() const { return mHeld; }

private:
  void RunDeferredChanges();

  IEditorDelegate& mDelegate;
  bool mHeld;
};

} // namespace iplug
