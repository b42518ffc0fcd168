// A host thread changing parameters (the band count and the crossovers among them) and programs,
// the audio thread processing, and the UI thread sending idle calls while the plug-in's own ticks
// run too, all at once: run under the thread sanitizer, this shows nothing they share is a race.

#include "Vst2Fixture.h"

#include <atomic>
#include <thread>

namespace vst2test {
namespace {

using ThreadsTest = Vst2Test;

TEST_F(ThreadsTest, HostAudioAndUIThreadsAtOnce)
{
  constexpr int kBlocks = 1500, kBlockSize = 64;
  auto plugin = MakeStarted(44100.f, kBlockSize);
  std::atomic<bool> done{false};

  std::thread audio([&] {
    Stereo<float> in(kBlockSize), out(kBlockSize);
    float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
    float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
    for (int i = 0; i < kBlocks; i++)
    {
      plugin->setParameter(kLWidth, (i % 9) / 8.f); // automation, as Ardour plays it
      plugin->process(inputs, outputs, kBlockSize);
    }
    done = true;
  });
  std::thread hostThread([&] {
    for (int i = 0; !done; i++)
    {
      plugin->setParameter(kLMXovr, (i % 50) / 50.f);
      plugin->setParameter(kMHXovr, (i % 31) / 30.f);
      if (i % 7 == 0)
        plugin->setParameter(kBands, (i % 3) / 2.f);
      if (i % 97 == 0)
        plugin->dispatch(effSetProgram, 0, i % kNumPresets);
      plugin->text(effGetParamDisplay, kMHXovr);
      plugin->text(effGetProgramName);
    }
  });
  while (!done)
    plugin->idle();
  audio.join();
  hostThread.join();
  plugin->dispatch(effMainsChanged, 0, 0);
  plugin->idle();

  if (plugin->getParameter(kBands) == 0.f)
  {
    DirectQuenvara values;
    const double lm = values.GetParam(kLMXovr)->FromNormalized(plugin->getParameter(kLMXovr));
    const double mh = values.GetParam(kMHXovr)->FromNormalized(plugin->getParameter(kMHXovr));
    EXPECT_GE(static_cast<float>(mh), 2.f * static_cast<float>(lm)) << "three bands keep their crossovers an octave apart";
  }
}

} // namespace
} // namespace vst2test
