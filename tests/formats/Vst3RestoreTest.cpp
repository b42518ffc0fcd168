// A restored state comes back exactly, whatever the host did before: a host that sets every
// parameter to a random value, queues the same values for the processor and hands every performed
// edit back to it (as JUCE-based hosts do) loads a state saved earlier, on a thread of its own
// between two blocks, and reads every parameter back before and after the following blocks and ticks.

#include "Vst3Fixture.h"
#include "vst3host/HostParameters.h"

#include <random>
#include <thread>

namespace vst3test {
namespace {

class RestoreTest : public Vst3Test, public ::testing::WithParamInterface<unsigned>
{
protected:
  void SetUp() override
  {
    plugin = MakeStarted(48000., kBlockSize, kSample32);
    host = std::make_unique<vst3host::HostParameters>(*plugin->controller, handler);
  }

  void Block()
  {
    host->queueForNextBlock(changes);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    plugin->process(inputs, outputs, kBlockSize, &changes);
  }

  /** A tick of the host's run loop; a restart makes the host read every value back. */
  void Tick()
  {
    context.runLoop.tick();
    if (!handler.takeRestarts().empty())
      host->reload();
  }

  void BlocksAndTicks(int n)
  {
    for (int i = 0; i < n; i++)
      random() % 2 ? Block() : Tick();
  }

  void SetEverything(std::vector<ParamID> ids)
  {
    std::shuffle(ids.begin(), ids.end(), random);
    std::uniform_real_distribution<double> value(0., 1.);
    for (ParamID id : ids)
      host->set(id, value(random));
  }

  /** Loads a state as a host does: component, then controller, then its own copy of the values. */
  void LoadOnHostThread(const std::vector<char>& state)
  {
    std::thread hostThread([&] {
      vst3host::MemoryStream forComponent(state), forController(state);
      EXPECT_EQ(plugin->component->setState(&forComponent), kResultOk);
      EXPECT_EQ(plugin->controller->setComponentState(&forController), kResultOk);
    });
    hostThread.join();
    host->reload();
  }

  /** Every parameter in the state, on the controller's side, in the host's copy and in the processor. */
  void ExpectRestored(const std::vector<char>& saved, const char* when)
  {
    const std::vector<double> values = ValuesIn(saved);
    for (int i = 0; i < kNumParams; i++)
    {
      const ParamValue expected = Normalized(*plugin, i, values[i]);
      EXPECT_NEAR(plugin->controller->getParamNormalized(i), expected, 1e-12) << when << ", controller, " << i;
      EXPECT_NEAR(host->get(i), expected, 1e-12) << when << ", host, " << i;
    }
    int32 bypass = 0;
    std::memcpy(&bypass, saved.data() + kNumParams * sizeof(double), sizeof bypass);
    EXPECT_EQ(plugin->controller->getParamNormalized(kBypassParam), bypass ? 1. : 0.) << when;
    EXPECT_EQ(ValuesIn(State(*plugin)), values) << when << ", processor";
  }

  std::vector<ParamID> AllParameters() const
  {
    std::vector<ParamID> ids{kBypassParam, kPresetParam};
    for (int i = 0; i < kNumParams; i++)
      ids.push_back(i);
    return ids;
  }

  static constexpr int kBlockSize = 32;
  std::mt19937 random{GetParam()};
  std::unique_ptr<vst3host::PluginInstance> plugin;
  std::unique_ptr<vst3host::HostParameters> host;
  Stereo<float> in{kBlockSize}, out{kBlockSize};
};

TEST_P(RestoreTest, StateSavedEarlierComesBackExactly)
{
  SetEverything(AllParameters());
  BlocksAndTicks(8);
  const std::vector<char> saved = State(*plugin);

  SetEverything(AllParameters());
  BlocksAndTicks(random() % 4);
  LoadOnHostThread(saved);
  ExpectRestored(saved, "right after the restore");

  BlocksAndTicks(8);
  ExpectRestored(saved, "after the following blocks and ticks");
}

TEST_P(RestoreTest, PresetRecallHoldsThePresetsValues)
{
  SetEverything(AllParameters());
  BlocksAndTicks(random() % 4);

  const int preset = static_cast<int>(random() % 7);
  host->set(kPresetParam, Normalized(*plugin, kPresetParam, preset));
  BlocksAndTicks(1);
  Block();
  BlocksAndTicks(8);

  auto presetState = DirectQuenvara();
  ASSERT_TRUE(presetState.RestorePreset(preset));
  const std::vector<double> expected = presetState.Values();
  EXPECT_EQ(ValuesIn(State(*plugin)), expected) << "processor";
  for (int i = 0; i < kNumParams; i++)
  {
    EXPECT_NEAR(plugin->controller->getParamNormalized(i), Normalized(*plugin, i, expected[i]), 1e-12) << i;
    EXPECT_NEAR(host->get(i), Normalized(*plugin, i, expected[i]), 1e-12) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, RestoreTest, ::testing::Range(1u, 41u));

} // namespace
} // namespace vst3test
