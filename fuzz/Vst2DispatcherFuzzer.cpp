// A VST2 host that calls anything: dispatcher calls with any opcode, index, value, buffer and opt,
// parameters set and read at any index with any value, blocks of any size through each of the
// three process calls, idle calls; effClose among them, after which every call must answer 0.
// After each step, while the instance lives: every parameter in range, the caches equal to the
// parameters, the crossover rule; and a block of finite samples comes out finite.
// A step: one byte for what, then its fields (ByteReader.h).
//
// effEditOpen is left out: its pointer and value are the host's window and display, which the
// plug-in has no way to check.

#include "ByteReader.h"
#include "Check.h"
#include "vst2host/Host.h"
#include "vst2host/Instance.h"

#include <vector>

namespace {

/** The entry point's steps: the module's own file also defines main, which a fuzz target has. */
AEffect* VSTCALLBACK CreateEffect(audioMasterCallback hostCallback)
{
  auto* plug = new Quenvara(iplug::InstanceInfo{hostCallback});
  plug->EnsureDefaultPreset();
  return &plug->GetAEffect();
}

enum Step
{
  kDispatch,
  kSetParameter,
  kGetParameter,
  kProcess,
  kIdle,
  kNumSteps
};

enum ProcessCall
{
  kReplacing,
  kAccumulating,
  kDoubleReplacing,
  kNumProcessCalls
};

constexpr int kBlockSize = 512;
constexpr size_t kBufferSize = 256; // what hosts give a text opcode

/** Mostly a small index, now and then any. */
VstInt32 TakeIndex(fuzz::ByteReader& input)
{
  const int pick = input.Take<uint8_t>();
  return pick < 250 ? pick - 2 : input.Take<VstInt32>();
}

class Session
{
public:
  Session() : mInstance(CreateEffect, mHost) { mInstance.start(44100.f, kBlockSize); }

  void Step(fuzz::ByteReader& input)
  {
    switch (input.Choice(kNumSteps))
    {
      case kDispatch: Dispatch(input); break;
      case kSetParameter:
      {
        const VstInt32 index = TakeIndex(input);
        effect()->setParameter(effect(), index, input.Take<float>());
        break;
      }
      case kGetParameter:
      {
        const float value = effect()->getParameter(effect(), TakeIndex(input));
        fuzz::Require(value >= 0.f && value <= 1.f, "a parameter reads as 0 to 1");
        break;
      }
      case kProcess: Process(input); break;
      case kIdle: mInstance.idle(); break;
    }
    if (const Quenvara* plug = Plug())
      fuzz::RequireInvariants(*plug);
  }

private:
  AEffect* effect() { return mInstance.effect(); }
  /** The instance behind the record, null once it is closed. */
  const Quenvara* Plug() { return dynamic_cast<const Quenvara*>(static_cast<iplug::IPlugVST2*>(effect()->object)); }

  void Dispatch(fuzz::ByteReader& input)
  {
    VstInt32 opcode = TakeIndex(input);
    if (opcode == effEditOpen)
      opcode = effEditIdle;
    const VstInt32 index = TakeIndex(input);
    const VstIntPtr value = input.Choice(2) ? TakeIndex(input) : input.Take<VstIntPtr>();
    const float opt = input.Take<float>();
    // A zero-filled buffer that starts with the input's text, or none.
    std::vector<char> buffer(kBufferSize, 0);
    const bool withBuffer = input.Choice(4) != 0;
    const std::string text = input.TakeString();
    std::copy_n(text.begin(), std::min(text.size(), kBufferSize - 1), buffer.begin());
    const bool closed = !effect()->object;
    const VstIntPtr answer = mInstance.dispatch(opcode, index, value, withBuffer ? buffer.data() : nullptr, opt);
    if (closed)
      fuzz::Require(answer == 0, "a closed instance answers 0");
  }

  void Process(fuzz::ByteReader& input)
  {
    const int call = input.Choice(kNumProcessCalls);
    // Up to twice the block size: a host may pass more than it promised.
    const int frames = input.Take<uint16_t>() % (2 * kBlockSize + 1);
    if (call == kDoubleReplacing)
      Process<double>(input, frames, call);
    else
      Process<float>(input, frames, call);
  }

  template <typename Sample>
  void Process(fuzz::ByteReader& input, int frames, int call)
  {
    std::vector<Sample> in[2] = {std::vector<Sample>(frames), std::vector<Sample>(frames)};
    for (int c = 0; c < 2; c++)
      for (int i = 0; i < frames && !input.AtEnd(); i++)
        in[c][i] = input.Take<Sample>();
    const bool finiteIn = fuzz::AllFinite(in[0].data(), frames) && fuzz::AllFinite(in[1].data(), frames);

    std::vector<Sample> out[2] = {std::vector<Sample>(frames), std::vector<Sample>(frames)};
    Sample* inputs[] = {in[0].data(), in[1].data()};
    Sample* outputs[] = {out[0].data(), out[1].data()};
    if constexpr (sizeof(Sample) == 8)
      effect()->processDoubleReplacing(effect(), inputs, outputs, frames);
    else if (call == kAccumulating)
      effect()->process(effect(), inputs, outputs, frames);
    else
      effect()->processReplacing(effect(), inputs, outputs, frames);
    if (finiteIn)
      fuzz::Require(fuzz::AllFinite(out[0].data(), frames) && fuzz::AllFinite(out[1].data(), frames),
                    "finite samples in, finite samples out");
  }

  vst2host::Host mHost;
  vst2host::Instance mInstance;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::ByteReader input(data, size);
  Session session;
  while (!input.AtEnd())
    session.Step(input);
  return 0;
}
