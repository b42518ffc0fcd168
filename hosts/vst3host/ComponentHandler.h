#pragma once
// The host's component handler: records what the plug-in tells it, and hands the performed edits
// back to the processor with the next block, as hosts do.

#include "HostObject.h"
#include "ParameterChanges.h"
#include "vst3/ivsteditcontroller.h"

#include <mutex>
#include <vector>

namespace vst3host {

class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
  enum class Call { kBegin, kPerform, kEnd };
  struct Edit
  {
    Call call;
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value; // performEdit only
  };

  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

  std::vector<Edit> takeEdits();
  std::vector<Steinberg::int32> takeRestarts();
  /** Moves every performed edit not yet sent into changes, for the next block. */
  void sendPerformedEdits(ParameterChanges& changes);

private:
  std::mutex mMutex;
  std::vector<Edit> mEdits;
  std::vector<Edit> mUnsent;
  std::vector<Steinberg::int32> mRestarts;
};

} // namespace vst3host
