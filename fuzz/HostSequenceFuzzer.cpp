// Any interleaving of what a host does to a running VST3 instance: blocks of any size, sample size
// and content, with any parameter changes (program changes and host bypass included); values set
// on the controller; states saved and restored; set-up at another rate, processing and activation
// switched off and on; UI ticks. After every step: every parameter in range, the caches equal to
// the parameters, the crossover rule; and a block of finite samples comes out finite.
// A step: one byte for what, then its fields (HostInput.h, ByteReader.h).

#include "Check.h"
#include "HostInput.h"
#include "Vst3Instance.h"
#include "vst3host/MemoryStream.h"

#include <cmath>
#include <iterator>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

enum Step
{
  kBlock,
  kControllerValue,
  kSaveState,
  kRestoreState,
  kSetup,
  kProcessingOffOn,
  kActiveOffOn,
  kTick,
  kNumSteps
};

enum Content
{
  kSilence,
  kSine,  // of any amplitude (eight bytes), left and right in different phase
  kBytes, // any samples, infinities and NaNs among them, as many as the input has left
  kNumContents
};

class Sequence
{
public:
  void Run(fuzz::ByteReader& input)
  {
    while (!input.AtEnd())
    {
      switch (input.Choice(kNumSteps))
      {
        case kBlock: Block(input); break;
        case kControllerValue: host().controller->setParamNormalized(fuzz::TakeParamID(input), fuzz::TakeNormalized(input)); break;
        case kSaveState:
        {
          vst3host::MemoryStream stream;
          fuzz::Require(host().component->getState(&stream) == kResultOk, "getState");
          mSaved = stream.bytes();
          break;
        }
        case kRestoreState:
        {
          vst3host::MemoryStream stream(mSaved); // nothing saved yet: an empty stream
          host().component->setState(&stream);
          break;
        }
        case kSetup: Setup(input); break;
        case kProcessingOffOn:
          host().processor->setProcessing(false);
          host().processor->setProcessing(true);
          break;
        case kActiveOffOn:
          host().component->setActive(false);
          host().component->setActive(true);
          break;
        case kTick: mInstance.tick(); break;
      }
      fuzz::RequireInvariants(mInstance.plug());
    }
  }

private:
  vst3host::PluginInstance& host() { return mInstance.host(); }

  void Setup(fuzz::ByteReader& input)
  {
    static constexpr double kRates[] = {22050., 44100., 48000., 96000., 192000., 8000.};
    const int pick = input.Choice(std::size(kRates) + 1);
    const double rate = pick < static_cast<int>(std::size(kRates)) ? kRates[pick] : input.Take<double>();
    mSampleSize = input.Choice(2) ? kSample64 : kSample32;
    ProcessSetup setup{kRealtime, mSampleSize, fuzz::Vst3Instance::kMaxBlockSize, rate};
    host().processor->setupProcessing(setup);
  }

  void Block(fuzz::ByteReader& input)
  {
    const int changes = input.Choice(5);
    for (int i = 0; i < changes; i++)
    {
      const ParamID id = fuzz::TakeParamID(input);
      const double normalized = fuzz::TakeNormalized(input);
      mChanges.add(id, normalized, input.Take<uint8_t>());
    }
    // Up to twice the block size set up: a host may pass more than it promised.
    const int frames = input.Take<uint16_t>() % (2 * fuzz::Vst3Instance::kMaxBlockSize + 1);
    if (mSampleSize == kSample32)
      Process<float>(input, frames);
    else
      Process<double>(input, frames);
  }

  template <typename Sample>
  void Process(fuzz::ByteReader& input, int frames)
  {
    std::vector<Sample> in[2] = {std::vector<Sample>(frames), std::vector<Sample>(frames)};
    switch (input.Choice(kNumContents))
    {
      case kSilence: break;
      case kSine:
      {
        const double amplitude = input.Take<double>();
        for (int i = 0; i < frames; i++)
        {
          in[0][i] = static_cast<Sample>(amplitude * std::sin(0.05 * i));
          in[1][i] = static_cast<Sample>(amplitude * std::sin(0.05 * i + 1.));
        }
        break;
      }
      case kBytes:
        for (int c = 0; c < 2; c++)
          for (int i = 0; i < frames && !input.AtEnd(); i++)
            in[c][i] = input.Take<Sample>();
        break;
    }
    const bool finiteIn = fuzz::AllFinite(in[0].data(), frames) && fuzz::AllFinite(in[1].data(), frames);

    std::vector<Sample> out[2] = {std::vector<Sample>(frames), std::vector<Sample>(frames)};
    Sample* inputs[] = {in[0].data(), in[1].data()};
    Sample* outputs[] = {out[0].data(), out[1].data()};
    ProcessData data{};
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    if constexpr (sizeof(Sample) == 4)
      inBus.channelBuffers32 = inputs, outBus.channelBuffers32 = outputs;
    else
      inBus.channelBuffers64 = inputs, outBus.channelBuffers64 = outputs;
    vst3host::ParameterChanges outputChanges;
    data.symbolicSampleSize = mSampleSize;
    data.numSamples = frames;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &mChanges;
    data.outputParameterChanges = &outputChanges;
    host().processor->process(data);
    mChanges.clear();

    if (finiteIn)
      fuzz::Require(fuzz::AllFinite(out[0].data(), frames) && fuzz::AllFinite(out[1].data(), frames),
                    "finite samples in, finite samples out");
  }

  fuzz::Vst3Instance mInstance;
  vst3host::ParameterChanges mChanges;
  std::vector<char> mSaved;
  int32 mSampleSize = kSample32;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::ByteReader input(data, size);
  Sequence sequence;
  sequence.Run(input);
  return 0;
}
