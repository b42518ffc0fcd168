/*
 * Brings one plug-in from the factory to a running processor and back. The constructor creates the
 * component and queries the controller, processor and unit info from that same object, and any
 * step that throws undoes everything through tearDown. setup must come before start, and start
 * before process, whose sample type must match the size given to setup. The parameter lookups walk
 * the controller's list linearly on every call.
 */
#include "PluginInstance.h"

#include "vst3/ustring.h"

#include <stdexcept>
#include <strings.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace vst3host {

namespace {

template <typename Interface>
Interface* Query(FUnknown* object)
{
  void* result = nullptr;
  // A failed query yields nullptr; a found interface carries a reference that tearDown releases.
  return object->queryInterface(Interface::iid.data(), &result) == kResultOk ? static_cast<Interface*>(result) : nullptr;
}

void Require(bool ok, const char* step)
{
  if (!ok)
    throw std::runtime_error(std::string("the plug-in failed at ") + step);
}

} // namespace

PluginInstance::PluginInstance(IPluginFactory* factory, const TUID classId, HostContext& context,
                               ComponentHandler& handler)
{
  try
  {
    void* object = nullptr;
    // Both the result code and a non-null object are checked before the cast.
    Require(factory->createInstance(classId, IComponent::iid.data(), &object) == kResultOk && object,
            "createInstance");
    component = static_cast<IComponent*>(object);
    Require(component->initialize(&context) == kResultOk, "initialize");
    // The controller comes from the component object itself, so a plug-in whose controller is a
    // separate object fails the check below.
    controller = Query<IEditController>(component);
    Require(controller, "the IEditController query");
    // The result of this second initialize is ignored, since the object was already initialized as
    // the component.
    controller->initialize(&context);
    Require(controller->setComponentHandler(&handler) == kResultOk, "setComponentHandler");
    processor = Query<IAudioProcessor>(component);
    Require(processor, "the IAudioProcessor query");
    units = Query<IUnitInfo>(component);

    // One stereo input bus and one stereo output bus; only kResultTrue is accepted, not kResultOk.
    SpeakerArrangement stereo[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    Require(processor->setBusArrangements(&stereo[0], 1, &stereo[1], 1) == kResultTrue, "setBusArrangements");
  }
  catch (...)
  {
    // Members reached so far are non-null and the rest are still null, so tearDown releases just
    // what was acquired.
    tearDown();
    throw;
  }
}

PluginInstance::~PluginInstance()
{
  tearDown();
}

void PluginInstance::tearDown()
{
  // stop returns at once unless start completed, so a half-built instance skips it.
  stop();
  // Unit info and processor are released before the controller and component are terminated.
  for (FUnknown* queried : {static_cast<FUnknown*>(units), static_cast<FUnknown*>(processor)})
    if (queried)
      queried->release();
  if (controller)
  {
    controller->setComponentHandler(nullptr);
    controller->terminate();
    controller->release();
  }
  if (component)
  {
    component->terminate();
    component->release();
  }
  // Nulling the pointers makes any later call do nothing.
  units = nullptr;
  processor = nullptr;
  controller = nullptr;
  component = nullptr;
}

void PluginInstance::setup(double sampleRate, int maxBlockSize, int32 sampleSize, int32 processMode)
{
  // The arguments are reordered to match the aggregate order: mode, sample size, block size, rate.
  ProcessSetup processSetup{processMode, sampleSize, maxBlockSize, sampleRate};
  Require(processor->setupProcessing(processSetup) == kResultOk, "setupProcessing");
  // Stored only after the plug-in accepts the setup, so process checks each block against the size
  // actually set up.
  mSampleSize = sampleSize;
  mProcessMode = processMode;
}

void PluginInstance::start()
{
  // Repeated calls return early, so start and stop pair up through mActive.
  if (mActive)
    return;
  Require(component->setActive(true) == kResultOk, "setActive");
  Require(processor->setProcessing(true) == kResultOk, "setProcessing");
  mActive = true;
}

void PluginInstance::stop()
{
  if (!mActive)
    return;
  // Processing is switched off before deactivating, the reverse of start; the results are ignored,
  // so stopping always completes.
  processor->setProcessing(false);
  component->setActive(false);
  mActive = false;
}

template <typename Sample>
void PluginInstance::process(Sample* const* inputs, Sample* const* outputs, int nFrames, ParameterChanges* changes)
{
  static_assert(std::is_same_v<Sample, float> || std::is_same_v<Sample, double>);
  constexpr int32 sampleSize = std::is_same_v<Sample, float> ? kSample32 : kSample64;
  // Throws when, for example, double buffers arrive after setup with kSample32.
  Require(sampleSize == mSampleSize, "a block of the sample size set up");

  AudioBusBuffers in{}, out{};
  // Two channels on one bus each way, matching the stereo arrangement asked for in the
  // constructor.
  in.numChannels = out.numChannels = 2;
  if constexpr (sampleSize == kSample32)
  {
    // The cast only drops the const of the pointer arrays, since AudioBusBuffers holds non-const
    // pointers.
    in.channelBuffers32 = const_cast<float**>(inputs);
    out.channelBuffers32 = const_cast<float**>(outputs);
  }
  else
  {
    in.channelBuffers64 = const_cast<double**>(inputs);
    out.channelBuffers64 = const_cast<double**>(outputs);
  }

  // With no changes given, the plug-in still gets an empty list to read; whatever it writes to
  // outputChanges is dropped when the block ends.
  ParameterChanges noChanges, outputChanges;
  ProcessData data{};
  data.processMode = mProcessMode;
  data.symbolicSampleSize = sampleSize;
  data.numSamples = nFrames;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &in;
  data.outputs = &out;
  data.inputParameterChanges = changes ? changes : &noChanges;
  data.outputParameterChanges = &outputChanges;
  processor->process(data);
  // Clearing after the block means each change the caller queued goes out with exactly one block.
  if (changes)
    changes->clear();
}

// Explicit instantiations for the two sample types, since the template body exists only in this
// file.
template void PluginInstance::process(float* const*, float* const*, int, ParameterChanges*);
template void PluginInstance::process(double* const*, double* const*, int, ParameterChanges*);

std::optional<ParamID> PluginInstance::findParameter(const std::string& title) const
{
  ParameterInfo info{};
  // The first title that matches case-insensitively wins, comparing after conversion with
  // toString8.
  for (int32 i = 0; i < controller->getParameterCount(); i++)
    if (controller->getParameterInfo(i, info) == kResultOk && strcasecmp(toString8(info.title).c_str(), title.c_str()) == 0)
      return info.id;
  return std::nullopt;
}

std::optional<ParameterInfo> PluginInstance::parameterWithFlag(int32 flag) const
{
  ParameterInfo info{};
  for (int32 i = 0; i < controller->getParameterCount(); i++)
    if (controller->getParameterInfo(i, info) == kResultOk && (info.flags & flag))
      return info;
  return std::nullopt;
}

std::optional<ParameterInfo> PluginInstance::info(ParamID id) const
{
  ParameterInfo info{};
  for (int32 i = 0; i < controller->getParameterCount(); i++)
    if (controller->getParameterInfo(i, info) == kResultOk && info.id == id)
      return info;
  return std::nullopt;
}

std::string PluginInstance::title(ParamID id) const
{
  const auto parameter = info(id);
  // An id with no info gives its number as text, so 42 becomes "42".
  return parameter ? toString8(parameter->title) : std::to_string(id);
}

std::string PluginInstance::display(ParamID id) const
{
  String128 text{};
  // Formats the controller's current value; the call's result is ignored, and text stays zeroed if
  // the plug-in writes nothing.
  controller->getParamStringByValue(id, controller->getParamNormalized(id), text);
  std::string shown = toString8(text);
  // Units are appended after a space only when the units string is non-empty, so 3.5 with dB shows
  // as "3.5 dB".
  if (const auto parameter = info(id); parameter && parameter->units[0])
    shown.append(" ").append(toString8(parameter->units));
  return shown;
}

} // namespace vst3host
