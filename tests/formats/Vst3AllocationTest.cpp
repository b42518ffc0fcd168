// The module's process call allocates nothing, whatever the block carries. The watch replaces
// operator new in this program, and the module binds to it too.

#include "AllocationWatch.h"
#include "Vst3Fixture.h"

namespace vst3test {
namespace {

using AllocationTest = Vst3Test;

TEST_F(AllocationTest, TheWatchSeesTheModulesAllocations)
{
  auto plugin = MakePlugin();
  // The state is taken before the watch exists, so its own allocations are not counted.
  const std::vector<char> state = State(*plugin);
  vst3host::MemoryStream stream(state);
  // The watch counts from its construction; a count above zero from setState shows that
  // allocations inside the module reach the replaced operator new.
  allocation_watch::Watch watch;
  ASSERT_EQ(plugin->component->setState(&stream), kResultOk);
  EXPECT_GT(watch.Allocations(), 0) << "setState allocates inside the module, and the watch must see it";
}

TEST_F(AllocationTest, ProcessAllocatesNothing)
{
  constexpr int kBlockSize = 256;
  struct Block
  {
    const char* name;
    std::vector<std::pair<ParamID, double>> changes; // normalised values
    int frames;
  };
  // Each block carries one kind of event; the program change is normalised as step 3 of
  // kNumPresets - 1, that is 3/6 with seven presets.
  const Block blocks[] = {
    {"automation", {{kLWidth, 0.9}, {kLMXovr, 0.8}, {kIOTrim, 0.3}}, kBlockSize}, // the crossover pushes another
    {"program change", {{kPresetParam, 3. / (kNumPresets - 1)}}, kBlockSize},
    {"host bypass on", {{kBypassParam, 1.}}, kBlockSize},
    {"host bypass off", {{kBypassParam, 0.}}, kBlockSize},
    {"zero frames", {{kMWidth, 0.2}}, 0},
  };

  // Buffers, buses and the output change list are all built before any watch starts, so only
  // process is measured.
  auto plugin = MakeStarted(44100., kBlockSize, kSample32);
  Stereo<float> in(kBlockSize), out(kBlockSize);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  AudioBusBuffers inBus{}, outBus{};
  inBus.numChannels = outBus.numChannels = 2;
  inBus.channelBuffers32 = inputs;
  outBus.channelBuffers32 = outputs;
  vst3host::ParameterChanges outputChanges;
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;
  data.inputParameterChanges = &changes;
  data.outputParameterChanges = &outputChanges;

  for (const Block& block : blocks)
  {
    // The input changes are refilled before the watch is built, so their own allocations are not
    // counted.
    changes.clear();
    for (auto [id, value] : block.changes)
      changes.add(id, value);
    data.numSamples = block.frames;
    allocation_watch::Watch watch;
    plugin->processor->process(data);
    EXPECT_EQ(watch.Allocations(), 0) << block.name;
  }
  // The run loop is ticked only after every watch has ended, so its work is outside what was
  // measured.
  context.runLoop.tick();
}

} // namespace
} // namespace vst3test
