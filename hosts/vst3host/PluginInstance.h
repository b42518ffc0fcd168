#pragma once
// One single-component plug-in instance, driven in the order a Linux host uses: create the
// component, initialize, take the controller from the same object (initialized again), set the
// component handler, take the processor, ask for stereo buses; on the way out stop, deactivate,
// drop the handler, and terminate and release controller and component.

#include "ComponentHandler.h"
#include "HostContext.h"
#include "ParameterChanges.h"
#include "vst3/ivstaudioprocessor.h"
#include "vst3/ivstcomponent.h"
#include "vst3/ivsteditcontroller.h"
#include "vst3/ivstunits.h"

#include <optional>
#include <string>

namespace vst3host {

class PluginInstance
{
public:
  /** Throws std::runtime_error when a step a host relies on fails. */
  PluginInstance(Steinberg::IPluginFactory* factory, const Steinberg::TUID classId, HostContext& context,
                 ComponentHandler& handler);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  void setup(double sampleRate, int maxBlockSize, Steinberg::int32 sampleSize,
             Steinberg::int32 processMode = Steinberg::Vst::kRealtime);
  void start();
  void stop();

  /** One stereo block; changes (may be null) go with it and are cleared afterwards. */
  template <typename Sample>
  void process(Sample* const* inputs, Sample* const* outputs, int nFrames, ParameterChanges* changes);

  /** The parameter whose title matches, ignoring case. */
  std::optional<Steinberg::Vst::ParamID> findParameter(const std::string& title) const;
  /** The parameter carrying a flag such as kIsProgramChange. */
  std::optional<Steinberg::Vst::ParameterInfo> parameterWithFlag(Steinberg::int32 flag) const;
  std::string title(Steinberg::Vst::ParamID id) const;
  /** The value as the plug-in shows it, with its units. */
  std::string display(Steinberg::Vst::ParamID id) const;

  Steinberg::Vst::IComponent* component = nullptr;
  Steinberg::Vst::IEditController* controller = nullptr;
  Steinberg::Vst::IAudioProcessor* processor = nullptr;
  Steinberg::Vst::IUnitInfo* units = nullptr; // null when the plug-in has no program lists

private:
  void tearDown();
  std::optional<Steinberg::Vst::ParameterInfo> info(Steinberg::Vst::ParamID id) const;

  Steinberg::int32 mSampleSize = Steinberg::Vst::kSample32;
  Steinberg::int32 mProcessMode = Steinberg::Vst::kRealtime;
  bool mActive = false;
};

} // namespace vst3host
