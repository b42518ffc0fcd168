// A host thread on the controller, the audio thread processing automation, presets and bypass, and
// the UI thread ticking, all at once (run it under the thread sanitizer): the host's run loop ticking
// on the test's thread, or the plug-in's own timer when the host offers no run loop.

#include "Vst3Fixture.h"
#include "vst3/ustring.h"

#include <atomic>
#include <thread>

namespace vst3test {
namespace {

class ThreadsTest : public Vst3Test, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ThreadsTest, HostAudioAndUIThreadsAtOnce)
{
  constexpr int kBlocks = 1500, kBlockSize = 64;
  context.offersRunLoop = GetParam();
  auto plugin = MakeStarted(44100., kBlockSize, kSample32);
  std::atomic<bool> done{false};

  std::thread audio([&] {
    vst3host::ParameterChanges blockChanges;
    Stereo<float> in(kBlockSize), out(kBlockSize);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
    {
      blockChanges.add(kLMXovr, (i % 50) / 50.);
      blockChanges.add(kLWidth, (i % 9) / 8.);
      if (i % 7 == 0)
        blockChanges.add(kBands, (i % 3) / 2.);
      if (i % 97 == 0)
        blockChanges.add(kPresetParam, (i % 7) / 6.);
      if (i % 13 == 0)
        blockChanges.add(kBypassParam, i % 2);
      plugin->process(inputs, outputs, kBlockSize, &blockChanges);
    }
    done = true;
  });
  std::thread host([&] {
    for (int i = 0; !done; i++)
    {
      plugin->controller->setParamNormalized(kLWidth + i % 3, (i % 11) / 10.);
      String128 text{};
      plugin->controller->getParamStringByValue(kMHXovr, plugin->controller->getParamNormalized(kMHXovr), text);
    }
  });
  while (!done)
    context.runLoop.tick();
  audio.join();
  host.join();
  context.runLoop.tick();
  plugin->stop();

  const std::vector<double> values = ValuesIn(State(*plugin));
  if (values[kBands] == 0.)
  {
    EXPECT_GE(static_cast<float>(values[kMHXovr]), 2.f * static_cast<float>(values[kLMXovr]))
      << "three bands keep their crossovers an octave apart";
  }
}

INSTANTIATE_TEST_SUITE_P(UIThread, ThreadsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "HostRunLoop" : "OwnTimer"; });

} // namespace
} // namespace vst3test
