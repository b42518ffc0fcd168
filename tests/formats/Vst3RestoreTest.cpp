// A restored state comes back exactly, whatever the host did before: a host that sets every
// parameter to a random value, queues the same values for the processor and hands every performed
// edit back to it (as JUCE-based hosts do) loads a state saved earlier, on a thread of its own
// between two blocks, and reads every parameter back before and after the following blocks and ticks.
// And a value the host sets on the controller is the plug-in's from that moment, in what it saves
// and in what a restore undoes, whether a block has come since or not.

#include "Vst3Fixture.h"
#include "vst3host/HostParameters.h"

#include <random>
#include <thread>

namespace vst3test {
namespace {

/** A JUCE-like host driving one instance in a random order of its own. */
class HostModelTest : public Vst3Test
{
protected:
  void Start(unsigned seed)
  {
    random.seed(seed);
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
    LoadOnHostThread(*plugin, *host, state);
  }

  static void LoadOnHostThread(vst3host::PluginInstance& plugin, vst3host::HostParameters& host,
                               const std::vector<char>& state)
  {
    std::thread hostThread([&] {
      vst3host::MemoryStream forComponent(state), forController(state);
      EXPECT_EQ(plugin.component->setState(&forComponent), kResultOk);
      EXPECT_EQ(plugin.controller->setComponentState(&forController), kResultOk);
    });
    hostThread.join();
    host.reload();
  }

  /** Every parameter in the state, on the controller's side, in the host's copy and in the processor. */
  void ExpectRestored(const std::vector<char>& saved, const std::string& when)
  {
    ExpectRestored(*plugin, *host, saved, when);
  }

  void ExpectRestored(vst3host::PluginInstance& plugin, vst3host::HostParameters& host,
                      const std::vector<char>& saved, const std::string& when)
  {
    const std::vector<double> values = ValuesIn(saved);
    for (int i = 0; i < kNumParams; i++)
    {
      const ParamValue expected = Normalized(plugin, i, values[i]);
      EXPECT_NEAR(plugin.controller->getParamNormalized(i), expected, 1e-12) << when << ", controller, " << i;
      EXPECT_NEAR(host.get(i), expected, 1e-12) << when << ", host, " << i;
    }
    const ParamValue bypass = BypassIn(saved) ? 1. : 0.;
    EXPECT_EQ(plugin.controller->getParamNormalized(kBypassParam), bypass) << when;
    EXPECT_EQ(host.get(kBypassParam), bypass) << when << ", host";
    const std::vector<char> state = State(plugin);
    EXPECT_EQ(ValuesIn(state), values) << when << ", processor";
    EXPECT_EQ(BypassIn(state), BypassIn(saved)) << when << ", processor";
  }

  static bool BypassIn(const std::vector<char>& state)
  {
    int32 bypass = 0;
    std::memcpy(&bypass, state.data() + kNumParams * sizeof(double), sizeof bypass);
    return bypass != 0;
  }

  std::vector<ParamID> AllParameters() const
  {
    std::vector<ParamID> ids{kBypassParam, kPresetParam};
    for (int i = 0; i < kNumParams; i++)
      ids.push_back(i);
    return ids;
  }

  static constexpr int kBlockSize = 32;
  std::mt19937 random;
  std::unique_ptr<vst3host::PluginInstance> plugin;
  std::unique_ptr<vst3host::HostParameters> host;
  Stereo<float> in{kBlockSize}, out{kBlockSize};
};

class RestoreTest : public HostModelTest, public ::testing::WithParamInterface<unsigned>
{
protected:
  void SetUp() override { Start(GetParam()); }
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

/** A random order of the plug-in's parameters and the host bypass; the plug-in active or not. */
class ControllerValueTest : public HostModelTest, public ::testing::WithParamInterface<std::tuple<unsigned, bool>>
{
protected:
  void SetUp() override
  {
    Start(std::get<0>(GetParam()));
    if (!Active())
      plugin->stop();
    for (int i = 0; i < kNumParams; i++)
      ids.push_back(i);
    ids.push_back(kBypassParam);
    std::shuffle(ids.begin(), ids.end(), random);
  }

  bool Active() const { return std::get<1>(GetParam()); }

  /** Ticks, and blocks while the plug-in is active. */
  void Afterwards(int n)
  {
    for (int i = 0; i < n; i++)
      Active() && random() % 2 ? Block() : Tick();
  }

  ParamValue RandomValue() { return std::uniform_real_distribution<double>(0., 1.)(random); }

  std::vector<ParamID> ids;
};

TEST_P(ControllerValueTest, ARestoreUndoesAValueSetOnlyOnTheController)
{
  for (ParamID id : ids)
  {
    const std::vector<char> saved = State(*plugin);
    host->set(id, RandomValue());
    LoadOnHostThread(saved);
    ExpectRestored(saved, "parameter " + std::to_string(id) + ", right after the restore");
    Afterwards(4);
    ExpectRestored(saved, "parameter " + std::to_string(id) + ", after blocks and ticks");
  }
}

TEST_P(ControllerValueTest, AValueSetOnlyOnTheControllerIsInTheState)
{
  for (ParamID id : ids)
  {
    const ParamValue value = RandomValue();
    host->set(id, value);
    const std::vector<char> saved = State(*plugin);
    const std::string what = "parameter " + std::to_string(id);
    if (id == kBypassParam)
      EXPECT_EQ(BypassIn(saved), value >= 0.5) << what;
    else
      EXPECT_EQ(ValuesIn(saved)[id], plugin->controller->normalizedParamToPlain(id, value)) << what;
    Afterwards(4);
    EXPECT_EQ(State(*plugin), saved) << what << ": the same value with a block changes nothing further";

    // The state in a new instance, as a host duplicating this one makes it.
    Start(random());
    if (!Active())
      plugin->stop();
    LoadOnHostThread(saved);
    ExpectRestored(saved, what + ", in a copy");
    Afterwards(4);
    ExpectRestored(saved, what + ", in a copy after blocks and ticks");
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, ControllerValueTest, ::testing::Combine(::testing::Range(1u, 9u), ::testing::Bool()),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Active" : "Inactive");
                         });

} // namespace
} // namespace vst3test
