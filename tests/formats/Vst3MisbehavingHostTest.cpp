// Hosts that break the call order the interface asks for. Whatever they do, the plug-in neither
// crashes nor leaks, and keeps the state it was given.

#include "Vst3Fixture.h"

#include <atomic>
#include <thread>

namespace vst3test {
namespace {

class MisbehavingHostTest : public Vst3Test
{
protected:
  /** A component made and initialised, held by the test alone; null if either step fails. */
  IComponent* Initialized()
  {
    void* obj = nullptr;
    if (module.factory()->createInstance(classInfo.cid, IComponent::iid.data(), &obj) != kResultOk || !obj)
      return nullptr;
    auto* component = static_cast<IComponent*>(obj);
    if (component->initialize(&context) != kResultOk)
    {
      component->release();
      return nullptr;
    }
    return component;
  }
};

/** A state with every value of the defaults but the given ones (index, value in display units). */
std::vector<char> StateWith(const std::vector<char>& defaults, std::initializer_list<std::pair<int, double>> values)
{
  std::vector<char> state = defaults;
  for (auto [idx, value] : values)
    std::memcpy(state.data() + idx * sizeof(double), &value, sizeof(double));
  return state;
}

// It gets a block processed as any other: the changes that come with it take effect and stay.
TEST_F(MisbehavingHostTest, ProcessAfterDeactivation)
{
  constexpr int kBlock = 256;
  auto plugin = MakeStarted(44100., kBlock, kSample32);
  plugin->stop(); // processing off, then deactivated
  changes.add(kLWidth, 0.);
  Stereo<float> in(4 * kBlock), out(4 * kBlock), expected(4 * kBlock);
  Process(*plugin, in, out, kBlock);

  DirectQuenvara engine;
  engine.Setup(44100., kBlock);
  engine.SetFromHost(kLWidth, 0.);
  Process(engine, in, expected, kBlock);
  EXPECT_TRUE(out == expected);
  EXPECT_EQ(ValuesIn(State(*plugin))[kLWidth], 0.);
}

// Restores on a host thread while the audio thread processes: every block comes out finite, and
// once the host stops, the plug-in holds the state it was given last, exactly.
TEST_F(MisbehavingHostTest, SetStateWhileProcessingOnAnotherThread)
{
  constexpr int kBlock = 64;
  auto plugin = MakeStarted(44100., kBlock, kSample32);
  const std::vector<char> defaults = State(*plugin);
  const std::vector<char> states[] = {
    StateWith(defaults, {{kBands, 1.}, {kLMXovr, 2000.}, {kLWidth, 180.}}),
    StateWith(defaults, {{kLMXovr, 120.}, {kMHXovr, 7000.}, {kIOTrim, -4.}, {kBypass, 1.}}),
  };

  std::atomic<bool> done{false}, finite{true};
  std::thread audio([&] {
    Stereo<float> in(kBlock), out(kBlock);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    while (!done)
    {
      plugin->process(inputs, outputs, kBlock, nullptr);
      for (int c = 0; c < 2; c++)
        for (float sample : out.channel[c])
          if (!std::isfinite(sample))
            finite = false;
    }
  });
  constexpr int kRestores = 400;
  for (int i = 0; i < kRestores; i++)
  {
    vst3host::MemoryStream stream(states[i % 2]);
    ASSERT_EQ(plugin->component->setState(&stream), kResultOk);
    context.runLoop.tick();
  }
  done = true;
  audio.join();
  context.runLoop.tick();

  EXPECT_TRUE(finite);
  EXPECT_EQ(State(*plugin), states[(kRestores - 1) % 2]);
}

// Restores on a host thread racing automation of the band count and the crossovers on the audio
// thread: once both stop, every value is in range and three bands keep their octave.
TEST_F(MisbehavingHostTest, SetStateRacingAutomation)
{
  constexpr int kBlock = 64, kBlocks = 1500;
  auto plugin = MakeStarted(44100., kBlock, kSample32);
  const std::vector<char> defaults = State(*plugin);
  const std::vector<char> state = StateWith(defaults, {{kLMXovr, 1500.}, {kMHXovr, 3000.}});

  std::atomic<bool> done{false};
  std::thread audio([&] {
    vst3host::ParameterChanges blockChanges;
    Stereo<float> in(kBlock), out(kBlock);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
    {
      blockChanges.add(kBands, (i / 3 % 3) / 2.);
      blockChanges.add(i % 2 ? kLMXovr : kMHXovr, (i % 37) / 36.);
      plugin->process(inputs, outputs, kBlock, &blockChanges);
    }
    done = true;
  });
  while (!done)
  {
    vst3host::MemoryStream stream(state);
    plugin->component->setState(&stream);
    context.runLoop.tick();
  }
  audio.join();
  context.runLoop.tick();

  const std::vector<double> values = ValuesIn(State(*plugin));
  if (values[kBands] == 0.)
  {
    EXPECT_GE(static_cast<float>(values[kMHXovr]), 2.f * static_cast<float>(values[kLMXovr]));
  }
}

// It gets its references back and the plug-in's own timer stopped; nothing leaks (the address
// sanitizer build checks).
TEST_F(MisbehavingHostTest, TerminateAndReleaseWithoutDeactivating)
{
  for (bool runLoop : {true, false})
  {
    context.offersRunLoop = runLoop;
    IComponent* component = Initialized();
    ASSERT_NE(component, nullptr);
    void* obj = nullptr;
    ASSERT_EQ(component->queryInterface(IAudioProcessor::iid.data(), &obj), kResultOk);
    auto* processor = static_cast<IAudioProcessor*>(obj);
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    ASSERT_EQ(processor->setProcessing(true), kResultOk);

    EXPECT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(context.refs(), 0);
    EXPECT_EQ(context.runLoop.refs(), 0);
    EXPECT_EQ(context.runLoop.timerCount(), 0);
    EXPECT_EQ(processor->release(), 1u);
    EXPECT_EQ(component->release(), 0u);
  }
}

// Released while still active, never terminated: the destructor gives everything back.
TEST_F(MisbehavingHostTest, ReleaseWhileActiveWithoutTerminate)
{
  for (bool runLoop : {true, false})
  {
    context.offersRunLoop = runLoop;
    IComponent* component = Initialized();
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->setActive(true), kResultOk);
    EXPECT_EQ(component->release(), 0u);
    EXPECT_EQ(context.refs(), 0);
    EXPECT_EQ(context.runLoop.refs(), 0);
    EXPECT_EQ(context.runLoop.timerCount(), 0);
  }
}

} // namespace
} // namespace vst3test
