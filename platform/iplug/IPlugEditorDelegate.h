#pragma once
// The editor's view of a plug-in: its parameters and the hooks through which values reach the editor.

#include "IPlugConstants.h"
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

  /** A parameter has taken a new value. The framework calls the three-argument form, which drops
   *  the source and sample offset. */
  virtual void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1);
  virtual void OnParamChange(int /*paramIdx*/) {}
  /** A parameter's value has reached the editor side. */
  virtual void OnParamChangeUI(int /*paramIdx*/, EParamSource /*source*/ = kUnknown) {}

  /** The pass after construction, a restore or a preset recall: every index in order. */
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

private:
  std::vector<std::unique_ptr<IParam>> mParams;
};

} // namespace iplug
