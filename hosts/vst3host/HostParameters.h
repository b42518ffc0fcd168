#pragma once
// The host's own copy of every parameter, kept as JUCE-based hosts keep it: a value the host sets
// goes to the controller at once and is queued for the processor's next block; an edit the plug-in
// performs is taken as the host's new value and queued the same way; after a state is loaded the
// host reads every value back from the controller, and a value still queued goes out with what it
// read, not with what was queued.

#include "ComponentHandler.h"
#include "ParameterChanges.h"
#include "vst3/ivsteditcontroller.h"

#include <map>
#include <mutex>

namespace vst3host {

class HostParameters
{
public:
  HostParameters(Steinberg::Vst::IEditController& controller, ComponentHandler& handler);

  void set(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
  Steinberg::Vst::ParamValue get(Steinberg::Vst::ParamID id);
  /** Reads every value back from the controller; a value queued goes out with what was read. */
  void reload();
  /** Takes the plug-in's performed edits, then moves every queued value into changes. */
  void queueForNextBlock(ParameterChanges& changes);

private:
  /** The plug-in's performed edits become the host's values, queued for the processor. */
  void takePerformedEdits();

  struct Value
  {
    Steinberg::Vst::ParamValue value = 0.;
    bool queued = false;
  };

  Steinberg::Vst::IEditController& mController;
  ComponentHandler& mHandler;
  std::mutex mMutex;
  std::map<Steinberg::Vst::ParamID, Value> mValues;
};

} // namespace vst3host
