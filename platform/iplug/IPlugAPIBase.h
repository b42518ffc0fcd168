#pragma once
// The part of a plug-in that talks to its host: parameter edits made on the plug-in's side, the
// host notifications a format wrapper delivers, and the idle timer.

#include "IPlugPluginBase.h"

namespace iplug {

class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const Config& config);

  /** Called on the UI thread at every tick of the 20 ms timer. */
  virtual void OnIdle() {}

protected:
  /** How the host learns of an edit made on the plug-in's side; each format wrapper fills these. */
  virtual void BeginInformHostOfParamChange(int /*paramIdx*/) {}
  virtual void InformHostOfParamChange(int /*paramIdx*/, double /*normalizedValue*/) {}
  virtual void EndInformHostOfParamChange(int /*paramIdx*/) {}
};

} // namespace iplug
