// Processing as a host drives it, compared sample for sample with the engine driven directly; host
// automation, the host bypass and the program change.

#include "Vst3Fixture.h"

namespace vst3test {
namespace {

using ProcessTest = Vst3Test;

// 3000 is a multiple of none of the block sizes used here (64, 256, 333, 512, 1024): with 256 it
// is 11 × 256 + 184, with 333 it is 9 × 333 + 3, so no run splits into equal blocks.
constexpr int kFrames = 3000;

// One host configuration for ProcessAgainstEngine; settings are queued as changes for the plug-in
// before processing and set on the engine directly.
struct SetupCase
{
  const char* name;
  double sampleRate;
  // kSample32 or kSample64; SampleForSample picks float or double buffers from it.
  int32 sampleSize;
  int blockSize;
  std::vector<std::pair<ParamID, double>> settings; // parameter, value in display units
};

// Lets GoogleTest print a case by its name alone in failure messages instead of dumping its bytes.
void PrintTo(const SetupCase& c, std::ostream* os)
{
  *os << c.name;
}

// Runs one SetupCase through the plug-in as a host would and through DirectQuenvara directly, and
// requires identical output.
class ProcessAgainstEngine : public Vst3Test, public ::testing::WithParamInterface<SetupCase>
{
protected:
  template <typename Sample>
  void Compare()
  {
    const SetupCase& c = GetParam();
    auto plugin = MakeStarted(c.sampleRate, c.blockSize, c.sampleSize);
    DirectQuenvara engine;
    engine.Setup(c.sampleRate, c.blockSize);
    // The engine is activated by hand to match the started plug-in.
    engine.OnActivate(true);
    for (auto [id, value] : c.settings)
    {
      // Each side turns the display value into a normalized one with its own conversion, the
      // plug-in's through Normalized and the engine's through ToNormalized, so a disagreement
      // between the two shows up as different output.
      changes.add(id, Normalized(*plugin, id, value));
      engine.SetFromHost(static_cast<int>(id), engine.GetParam(id)->ToNormalized(value));
    }

    Stereo<Sample> in(kFrames, c.sampleRate), out(kFrames), expected(kFrames);
    Process(*plugin, in, out, c.blockSize);
    Process(engine, in, expected, c.blockSize);
    EXPECT_TRUE(out == expected);
    EXPECT_FALSE(out == in) << "the engine changed the signal";
  }
};

TEST_P(ProcessAgainstEngine, SampleForSample)
{
  // The sample size decides the buffer type: kSample32 runs on float, any other size on double.
  if (GetParam().sampleSize == kSample32)
    Compare<float>();
  else
    Compare<double>();
}

// The last argument names each instance after its case, so results read as
// Setups/ProcessAgainstEngine.SampleForSample/At48kWithMonoOut and so on; block sizes 333 and 64
// cover an odd and a small size.
INSTANTIATE_TEST_SUITE_P(Setups, ProcessAgainstEngine,
  ::testing::Values(SetupCase{"At44k1With32Bits", 44100., kSample32, 512, {}},
                    SetupCase{"At44k1With64Bits", 44100., kSample64, 512, {}},
                    SetupCase{"At96kWith32BitsAndWidths", 96000., kSample32, 256, {{kLWidth, 180.}, {kHWidth, 40.}}},
                    SetupCase{"At96kWith64BitsAndTwoBands", 96000., kSample64, 333,
                              {{kBands, 1.}, {kBMono, 150.}, {kIOTrim, -2.5}}},
                    SetupCase{"At48kWithMonoOut", 48000., kSample32, 64, {{::kOutput, 1.}, {kLTrim, 1.5}}}),
  [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST_F(ProcessTest, ActivationWithoutSetupProcessesAtTheDefaults)
{
  auto plugin = MakePlugin();
  // start is called with no setupProcessing, and the engine gets no Setup, so both run at their
  // own defaults and must still agree.
  plugin->start();
  DirectQuenvara engine;
  engine.OnActivate(true);

  Stereo<float> in(kFrames), out(kFrames), expected(kFrames);
  Process(*plugin, in, out, 1024);
  Process(engine, in, expected, 1024);
  EXPECT_TRUE(out == expected);
}

TEST_F(ProcessTest, RefusedSetupKeepsTheEarlierRate)
{
  auto plugin = MakeStarted(44100., 512, kSample64);
  // A symbolicSampleSize of 2 is neither kSample32 nor kSample64, so the setup is refused; the 96
  // kHz it asked for must not stick, and the output must match an engine set up at 44100 Hz.
  ProcessSetup refused{kRealtime, 2, 512, 96000.};
  EXPECT_EQ(plugin->processor->setupProcessing(refused), kResultFalse);
  DirectQuenvara engine;
  engine.Setup(44100., 512);
  engine.OnActivate(true);

  Stereo<double> in(kFrames), out(kFrames), expected(kFrames);
  Process(*plugin, in, out, 512);
  Process(engine, in, expected, 512);
  EXPECT_TRUE(out == expected);
}

TEST_F(ProcessTest, TwoInstancesAtOnceAreIndependent)
{
  auto wide = MakeStarted(44100., 256, kSample32);
  auto plain = MakeStarted(44100., 256, kSample32);
  DirectQuenvara engine;
  engine.Setup(44100., 256);
  engine.OnActivate(true);

  Stereo<float> in(kFrames), wideOut(kFrames), plainOut(kFrames), expected(kFrames);
  // The shared changes are queued just before wide runs, and plain and the engine are expected to
  // run without them, so the changes go only to the first Process call that follows.
  changes.add(kLWidth, 1.);
  changes.add(kBypassParam, 1.);
  Process(*wide, in, wideOut, 256);
  Process(*plain, in, plainOut, 256);
  Process(engine, in, expected, 256);
  EXPECT_TRUE(plainOut == expected) << "the other instance's changes do not leak across";
  // wide has width 1 and host bypass on while plain keeps its defaults, so their states differ.
  EXPECT_NE(State(*wide), State(*plain));

  // Releasing one instance must leave the other processing, with plain's width still at its
  // default 100 %.
  wide.reset();
  Process(*plain, in, plainOut, 256);
  EXPECT_EQ(ValuesIn(State(*plain))[kLWidth], 100.);
}

// 32-bit blocks go through scratch channels; 64-bit host buffers go straight to ProcessBlock.
TEST_F(ProcessTest, InPlaceBuffersGiveTheSameOutput)
{
  // Sample is deduced from the tag argument; a processes separate buffers and b one buffer as both
  // input and output, both from fresh instances with the same settings.
  auto compare = [this]<typename Sample>(int32 sampleSize, Sample) {
    SCOPED_TRACE(sampleSize);
    auto a = MakeStarted(44100., 256, sampleSize);
    auto b = MakeStarted(44100., 256, sampleSize);
    Stereo<Sample> in(kFrames), out(kFrames), inPlace(kFrames);
    Process(*a, in, out, 256);
    Process(*b, inPlace, inPlace, 256);
    EXPECT_TRUE(inPlace == out);
    EXPECT_FALSE(out == in) << "the engine changed the signal";
  };
  compare(kSample32, 0.f);
  compare(kSample64, 0.);
}

TEST_F(ProcessTest, EmptyBlocksAndMissingBuffersAreHarmless)
{
  auto plugin = MakeStarted(44100., 256, kSample32);
  // Zeroed: no buses, no parameter changes and numSamples 0.
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "no buffers, no changes, no frames";

  changes.add(kLWidth, 0.25);
  data.numSamples = 64;
  data.inputParameterChanges = &changes;
  // 64 frames with changes but no buses: the changes still apply, 0.25 giving a width of 50.
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "a parameter flush without buses";
  EXPECT_EQ(ValuesIn(State(*plugin))[kLWidth], 50.);

  Stereo<float> out(64);
  // Ones in the first output channel make the expected silence visible.
  std::fill(out.channel[0].begin(), out.channel[0].end(), 1.f);
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  AudioBusBuffers outBus{};
  outBus.numChannels = 2;
  outBus.channelBuffers32 = outputs;
  data.numOutputs = 1;
  data.outputs = &outBus;
  // The changes are detached so this call carries only buffers.
  data.inputParameterChanges = nullptr;
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "outputs but no inputs";
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f)) << "silence";

  Stereo<float> in(64);
  const Stereo<float> before = in;
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  AudioBusBuffers inBus{};
  inBus.numChannels = 2;
  inBus.channelBuffers32 = inputs;
  data.numInputs = 1;
  data.inputs = &inBus;
  // The output bus points at the input channels, so the block is in place.
  outBus.channelBuffers32 = inputs;
  data.numSamples = 0;
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "an empty block in place";
  EXPECT_TRUE(in == before) << "an empty block writes nothing";
  // Back to separate outputs and a full 64 frames for the remaining checks.
  outBus.channelBuffers32 = outputs;
  data.numSamples = 64;

  // With stereo inputs too, whatever output channels there are fall silent.
  std::fill(out.channel[0].begin(), out.channel[0].end(), 1.f);
  outBus.numChannels = 1;
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "a bus narrower than stereo";
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f)) << "a bus narrower than stereo";

  std::fill(out.channel[0].begin(), out.channel[0].end(), 1.f);
  outBus.numChannels = 2;
  // The second output pointer is null while numChannels still says two; the first channel must
  // still be zeroed.
  outputs[1] = nullptr;
  EXPECT_EQ(plugin->processor->process(data), kResultOk) << "a missing channel";
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f)) << "a missing channel";
}

TEST_F(ProcessTest, AutomationAppliesTheLastPointOfEachQueueBeforeTheBlock)
{
  auto plugin = MakeStarted(44100., 256, kSample32);
  // Two points for kLWidth at offsets 0 and 100 within the block: only the last, 160, is applied,
  // and before the first sample, since the engine given just 160 up front must match.
  changes.add(kLWidth, Normalized(*plugin, kLWidth, 20.), 0);
  changes.add(kLWidth, Normalized(*plugin, kLWidth, 160.), 100);
  changes.add(kIOTrim, Normalized(*plugin, kIOTrim, -4.), 10);
  changes.add(9999, 0.5); // unknown id
  changes.add(kMWidth, NAN);
  DirectQuenvara engine;
  engine.Setup(44100., 256);
  engine.OnActivate(true);
  engine.SetFromHost(kLWidth, engine.GetParam(kLWidth)->ToNormalized(160.));
  engine.SetFromHost(kIOTrim, engine.GetParam(kIOTrim)->ToNormalized(-4.));

  Stereo<float> in(kFrames), out(kFrames), expected(kFrames);
  Process(*plugin, in, out, 256);
  Process(engine, in, expected, 256);
  EXPECT_TRUE(out == expected);
  EXPECT_EQ(ValuesIn(State(*plugin))[kMWidth], 100.) << "a non-finite value changes nothing";
  // The controller follows the processor to the last automated value.
  EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(kLWidth), Normalized(*plugin, kLWidth, 160.));
}

// A crossover change on the audio thread pushes the other crossover; the push reaches the host as
// an edit at the next UI tick, and the host sends it back to the processor with the next block.
TEST_F(ProcessTest, CrossoverPushReachesTheHostAsAnEditAtTheNextTick)
{
  auto plugin = MakeStarted(44100., 256, kSample32);
  // 2000 Hz on the low-mid crossover pushes the mid-high one to 4000 Hz, twice 2000; pushed is
  // that value normalized.
  const ParamValue pushed = Normalized(*plugin, kMHXovr, 4000.);
  changes.add(kLMXovr, Normalized(*plugin, kLMXovr, 2000.));
  Stereo<float> in(256), out(256);
  Process(*plugin, in, out, 256);
  EXPECT_TRUE(handler.takeEdits().empty()) << "nothing is told from the audio thread";
  EXPECT_NEAR(ValuesIn(State(*plugin))[kMHXovr], 4000., 1e-9) << "the push itself takes effect at once";

  // The tick turns the push into exactly one performEdit to the host, and the controller then
  // shows the pushed value.
  context.runLoop.tick();
  const auto edits = handler.takeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].call, vst3host::ComponentHandler::Call::kPerform);
  EXPECT_EQ(edits[0].id, static_cast<ParamID>(kMHXovr));
  EXPECT_DOUBLE_EQ(edits[0].value, pushed);
  EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(kMHXovr), pushed);
  EXPECT_NEAR(ValuesIn(State(*plugin))[kMHXovr], 4000., 1e-9);

  // The host returns its performed edits as changes with the next block; processing them keeps
  // 4000 and, at the next tick, sends no further edit.
  handler.sendPerformedEdits(changes);
  Process(*plugin, in, out, 256);
  EXPECT_NEAR(ValuesIn(State(*plugin))[kMHXovr], 4000., 1e-9);
  context.runLoop.tick();
  EXPECT_TRUE(handler.takeEdits().empty()) << "the echo pushes nothing further";
}

// Without a run loop from the host the plug-in ticks its UI thread itself while it is active, and
// once more on deactivation, so a push or a recall made in the last block still reaches the host.
TEST_F(ProcessTest, WithoutAHostRunLoopPushesAndRecallsStillReachTheHost)
{
  context.offersRunLoop = false;
  auto plugin = MakeStarted(44100., 256, kSample32);
  changes.add(kLMXovr, Normalized(*plugin, kLMXovr, 2000.));
  Stereo<float> in(256), out(256);
  Process(*plugin, in, out, 256);
  plugin->stop();
  const auto edits = handler.takeEdits();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].id, static_cast<ParamID>(kMHXovr));
  EXPECT_DOUBLE_EQ(edits[0].value, Normalized(*plugin, kMHXovr, 4000.));
  EXPECT_NEAR(ValuesIn(State(*plugin))[kMHXovr], 4000., 1e-9);

  plugin->start();
  // Normalized 1 recalls the last factory preset; the recall is announced as one restart with
  // kParamValuesChanged by the time stop returns.
  changes.add(kPresetParam, 1.);
  Process(*plugin, in, out, 256);
  plugin->stop();
  EXPECT_EQ(handler.takeRestarts(), std::vector<int32>{kParamValuesChanged}) << "the host re-reads the values";
}

TEST_F(ProcessTest, HostBypassCopiesInputsWhateverTheParameters)
{
  auto plugin = MakeStarted(44100., 256, kSample64);
  // Host bypass at 1 with a width and a trim that would change the sound: the output must still
  // equal the input.
  changes.add(kBypassParam, 1.);
  changes.add(kLWidth, 1.);
  changes.add(kIOTrim, 0.);
  Stereo<double> in(kFrames), out(kFrames);
  Process(*plugin, in, out, 256);
  EXPECT_TRUE(out == in);
  EXPECT_EQ(plugin->controller->getParamNormalized(kBypassParam), 1.);

  // A fresh buffer built like in, processed in place, must come back equal to in.
  Stereo<double> inPlace(kFrames);
  Process(*plugin, inPlace, inPlace, 256);
  EXPECT_TRUE(inPlace == in);

  // The earlier width and trim changes shape the output once the bypass is off.
  changes.add(kBypassParam, 0.4);
  Process(*plugin, in, out, 256);
  EXPECT_FALSE(out == in) << "below one half the bypass is off";
}

TEST_F(ProcessTest, ProgramChangeRecallsEachFactoryPreset)
{
  auto plugin = MakeStarted(44100., 256, kSample32);
  const auto program = plugin->parameterWithFlag(ParameterInfo::kIsProgramChange);
  ASSERT_TRUE(program);
  ASSERT_EQ(program->stepCount, kNumPresets - 1);

  Stereo<float> in(256), out(256);
  // Counting down from the last preset, so each recall starts from the previous preset's values
  // rather than from the defaults.
  for (int p = kNumPresets - 1; p >= 0; p--)
  {
    changes.add(kLSolo, 1.); // a preset returns the solos to their defaults
    Process(*plugin, in, out, 256);
    // Preset p is normalized p / (kNumPresets - 1); with seven presets, preset 3 is 0.5.
    changes.add(kPresetParam, static_cast<double>(p) / (kNumPresets - 1));
    Process(*plugin, in, out, 256);
    // The tick lets the recall reach the controller and the host before the checks.
    context.runLoop.tick();

    // A fresh engine with the preset restored gives the values to expect.
    DirectQuenvara expected;
    ASSERT_TRUE(expected.RestorePreset(p));
    EXPECT_EQ(ValuesIn(State(*plugin)), expected.Values()) << "preset " << p;
    // Every parameter index from 0 is checked on the controller against the engine's own
    // normalized value.
    for (int i = 0; i < kNumParams; i++)
      EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(i), expected.GetParam(i)->GetNormalized()) << i;
    EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(kPresetParam), static_cast<double>(p) / (kNumPresets - 1));
    // One restart per recall; takeRestarts empties what was recorded, so each pass sees only its
    // own.
    EXPECT_EQ(handler.takeRestarts(), std::vector<int32>{kParamValuesChanged}) << "the host re-reads the values";
  }
}

} // namespace
} // namespace vst3test
