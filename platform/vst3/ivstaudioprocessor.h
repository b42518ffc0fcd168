#pragma once
// The audio processor: bus arrangements, processing set-up and the process call itself, and the
// process-context fields it asks the host to fill.

#include "ivstparameterchanges.h"
#include "vsttypes.h"

#include <cstddef>

namespace Steinberg::Vst {

class IEventList;      // event buses only; this layer has none
struct ProcessContext; // transport and tempo; nothing here reads it

enum SymbolicSampleSizes { kSample32 = 0, kSample64 };
enum ProcessModes { kRealtime = 0, kPrefetch, kOffline };

struct ProcessSetup
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};

struct AudioBusBuffers
{
  int32 numChannels;
  uint64 silenceFlags;
  union
  {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

/** numInputs and numOutputs count buses; each bus's channels come from the arrangement reported. */
struct ProcessData
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

class IAudioProcessor : public FUnknown
{
public:
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  virtual uint32 PLUGIN_API getTailSamples() = 0;

  static constexpr UID iid = InlineUID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

/** Which process-context fields the processor reads, so a host may leave the others unfilled.
    Asked of the component from SDK 3.7.0 on. */
class IProcessContextRequirements : public FUnknown
{
public:
  /** The mask of the fields needed (kNeedSystemTime 1<<0 … kNeedTransportState 1<<10); 0 for none. */
  virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;

  static constexpr UID iid = InlineUID(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};

} // namespace Steinberg::Vst

static_assert(sizeof(Steinberg::Vst::ProcessSetup) == 24 && offsetof(Steinberg::Vst::ProcessSetup, sampleRate) == 16);
static_assert(sizeof(Steinberg::Vst::AudioBusBuffers) == 24);
static_assert(sizeof(Steinberg::Vst::ProcessData) == 80 && offsetof(Steinberg::Vst::ProcessData, inputs) == 24 &&
              offsetof(Steinberg::Vst::ProcessData, processContext) == 72);
