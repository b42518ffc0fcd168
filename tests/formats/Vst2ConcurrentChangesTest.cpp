// Two threads changing the crossovers at once, through the effect record only, as hosts do: the
// audio thread automates the mid/high crossover between its blocks, the UI thread sets the low/mid
// crossover and the band count from the host's own controls and sends idle calls. After each burst,
// with both threads stopped, one more block and one idle call run; then a steady signal through the
// plug-in must sound as it does through a fresh instance given the values the host reads, and with
// three bands those values keep the crossovers an octave apart.

#include "Bursts.h"
#include "Vst2Fixture.h"

#include <cmath>
#include <sstream>

namespace vst2test {
namespace {

constexpr int kBlockSize = 64;
constexpr float kSampleRate = 48000.f;

/** Three tones, one in each band, placed differently in the two channels. */
Stereo<float> ThreeTones(int frames)
{
  Stereo<float> s(frames);
  for (int i = 0; i < frames; i++)
  {
    const double t = i / static_cast<double>(kSampleRate);
    s.channel[0][i] = static_cast<float>(0.3 * std::sin(6.2831853 * 60. * t) + 0.2 * std::sin(6.2831853 * 1200. * t) +
                                         0.1 * std::sin(6.2831853 * 9000. * t));
    s.channel[1][i] = static_cast<float>(0.3 * std::sin(6.2831853 * 60. * t + 0.5) +
                                         0.2 * std::sin(6.2831853 * 1200. * t + 1.5) - 0.1 * std::sin(6.2831853 * 9000. * t));
  }
  return s;
}

class ConcurrentChangesTest : public Vst2Test
{
protected:
  /** Widths 0, 200 and 100 %, limiters out: each band's crossovers are heard in the output. */
  std::unique_ptr<Instance> MakeVoiced()
  {
    auto plugin = MakeStarted(kSampleRate, kBlockSize);
    for (auto [idx, value] : {std::pair{kLWidth, 0.}, {kMWidth, 1.}, {kHWidth, 0.5}, {kLLimiter, 1.}, {kMLimiter, 1.},
                              {kHLimiter, 1.}})
      plugin->setParameter(idx, static_cast<float>(value));
    return plugin;
  }

  /** The rms of the difference over the rms of the fresh instance's output, once both have settled. */
  double SteadyDifference(Instance& plugin, const std::vector<float>& values)
  {
    auto fresh = MakeStarted(kSampleRate, kBlockSize);
    for (int i = 0; i < kNumParams; i++)
      fresh->setParameter(i, values[i]);
    Stereo<float> in = ThreeTones(16384), out(in.frames()), expected(in.frames());
    Process(plugin, in, out, kBlockSize);
    Process(*fresh, in, expected, kBlockSize);
    double diff = 0., ref = 0.;
    for (int c = 0; c < 2; c++)
      for (int i = in.frames() / 2; i < in.frames(); i++)
      {
        diff += std::pow(out.channel[c][i] - expected.channel[c][i], 2.);
        ref += std::pow(expected.channel[c][i], 2.);
      }
    return std::sqrt(diff / ref);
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

  const int nBursts = BurstCount(300);
  int failed = 0;
  std::mt19937 random(3);
  for (int burst = 0; burst < nBursts; burst++)
  {
    plugin->setParameter(kBands, 0.f); // three bands, where both crossovers are heard
    threads.Run();
    Block(*plugin, random);
    plugin->idle();

    std::ostringstream fault;
    const std::vector<float> values = Values(*plugin);
    const float lm = static_cast<float>(reference.GetParam(kLMXovr)->FromNormalized(values[kLMXovr]));
    const float mh = static_cast<float>(reference.GetParam(kMHXovr)->FromNormalized(values[kMHXovr]));
    if (values[kBands] == 0.f && mh < (lm + lm) * (1.f - 1e-6f))
      fault << "three bands with crossovers " << lm << " and " << mh << " Hz; ";
    if (const double difference = SteadyDifference(*plugin, values); !(difference < 1e-4))
      fault << "the output differs by " << difference * 100. << " % (rms) from a fresh instance's; ";
    if (!fault.str().empty() && failed++ < 5)
      ADD_FAILURE() << "burst " << burst << ": " << fault.str();
  }
  EXPECT_EQ(failed, 0) << "of " << nBursts << " bursts";
}

} // namespace
} // namespace vst2test
