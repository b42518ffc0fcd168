// Two threads changing the crossovers at once, through the effect record only, as hosts do: the
// audio thread automates the mid/high crossover between its blocks, the UI thread sets the low/mid
// crossover and the band count from the host's own controls and sends idle calls. After each burst,
// with both threads stopped, one more block and one idle call run; then a steady signal through the
// plug-in must sound as it does through a fresh instance given the values the host reads, and with
// three bands those values keep the crossovers an octave apart.

#include "BurstChecks.h"
#include "Vst2Fixture.h"

#include <cmath>

namespace vst2test {
namespace {

using formattest::kVoicing;

constexpr int kBlockSize = 64;
constexpr float kSampleRate = 48000.f;

class ConcurrentChangesTest : public Vst2Test
{
protected:
  std::unique_ptr<Instance> MakeVoiced()
  {
    auto plugin = MakeStarted(kSampleRate, kBlockSize);
    for (auto [paramIdx, value] : kVoicing)
      plugin->setParameter(paramIdx, Normalized(paramIdx, value));
    return plugin;
  }

  /** Every value as the host reads it, in display units. */
  std::vector<double> HostValues(Instance& plugin) const
  {
    std::vector<double> values(kNumParams);
    for (int i = 0; i < kNumParams; i++)
      values[i] = reference.GetParam(i)->FromNormalized(plugin.getParameter(i));
    return values;
  }

  /** A steady signal through the plug-in and through a fresh instance given the values the host reads. */
  double SteadyDifference(Instance& plugin)
  {
    auto fresh = MakeStarted(kSampleRate, kBlockSize);
    for (int i = 0; i < kNumParams; i++)
      fresh->setParameter(i, plugin.getParameter(i));
    Stereo<float> in(formattest::kSteadyFrames, kSampleRate), out(in.frames()), expected(in.frames());
    Process(plugin, in, out, kBlockSize);
    Process(*fresh, in, expected, kBlockSize);
    return formattest::SettledDifference(out, expected);
  }

  void Block(Instance& plugin, std::mt19937& random)
  {
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int i = 0; i < kBlockSize; i++)
      mNoise.channel[0][i] = noise(random), mNoise.channel[1][i] = noise(random);
    float* inputs[2] = {mNoise.at(0, 0), mNoise.at(1, 0)};
    plugin.process(inputs, inputs, kBlockSize);
  }

  Stereo<float> mNoise{kBlockSize};
};

TEST_F(ConcurrentChangesTest, LeaveThePluginSoundingAsItsValuesSay)
{
  auto plugin = MakeVoiced();
  Bursts threads({
    [&](std::mt19937& random) { // the audio thread: automation between blocks
      plugin->setParameter(kBands, 0.f); // three bands, where both crossovers are heard
      for (int n = Between(random, 1, 64), i = 0; i < n; i++)
      {
        plugin->setParameter(kMHXovr, Normalized(kMHXovr, i % 2 ? 8000. : 160.));
        Block(*plugin, random);
      }
    },
    [&](std::mt19937& random) { // the UI thread: the host's own controls, and idle calls
      for (int n = Between(random, 1, 256), i = 0; i < n; i++)
      {
        plugin->setParameter(kLMXovr, Normalized(kLMXovr, i % 2 ? 1000. : 4000.));
        if (i % 32 == 31)
          plugin->setParameter(kBands, Between(random, 0, 2) / 2.f);
        if (i % 8 == 0)
          plugin->idle();
      }
    },
  });

  std::mt19937 random(3);
  formattest::RunBursts(threads, 300, [&] {
    Block(*plugin, random);
    plugin->idle();
    return formattest::OctaveRuleFault(HostValues(*plugin), 1e-6f) + formattest::SteadyFault(SteadyDifference(*plugin));
  });
}

} // namespace
} // namespace vst2test
