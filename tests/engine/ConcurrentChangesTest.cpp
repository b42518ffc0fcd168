// Parameter changes arriving on three threads at once, in bursts: the audio thread (host automation
// of the mid/high crossover and the band count, with blocks between), the UI thread (an editor
// dragging the low/mid crossover and the linked widths, and ticking) and a host thread (preset
// recalls and band-count changes). After each burst, with the threads stopped, one more block and
// one tick run; then the engine must agree with its parameters: each filter holds the design of its
// crossover's value, every derived value (band count and the linking guard among them) is what its
// parameter derives, and three bands keep their crossovers an octave apart.
//
#include "Bursts.h"
#include "QuenvaraHost.h"

#include "iplug/igraphics/IGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

namespace {

class Fresh : public RecordingQuenvara
{
public:
  explicit Fresh(const Quenvara& values)
  {
    Initialize();
    for (int i = 0; i < kNumParams; i++)
      GetParam(i)->Set(values.GetParam(i)->Value());
    SetSampleRate(48000.);
    OnReset();
    OnParamReset(iplug::kPresetRecall);
  }
};

class Engine : public RecordingQuenvara
{
public:
  Engine()
  {
    Initialize();
    SetSampleRate(48000.);
    OnReset();
    OpenWindow(nullptr); // the editor built, so that linking acts
    SetParameterFromHost(kBandLink, 1.);
  }

  double Normalized(int paramIdx, double value) const { return GetParam(paramIdx)->ToNormalized(value); }

  void Block(std::mt19937& random)
  {
    iplug::AudioThreadScope audioThread;
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    for (int i = 0; i < kFrames; i++)
      mLeft[i] = noise(random), mRight[i] = noise(random);
    double* inputs[] = {mLeft, mRight};
    ProcessBlock(inputs, inputs, kFrames);
  }

  /** What a fresh instance given the same values derives, and the filters' designs, that differ. */
  std::string Disagreements()
  {
    const Fresh fresh(*this);

    std::ostringstream out;
    auto compare = [&](const char* what, double have, double want) {
      if (have != want)
        out << what << " " << have << " (wants " << want << "); ";
    };
    compare("mNumBands", mNumBands, fresh.mNumBands);
    compare("mLMXovr", mLMXovr, fresh.mLMXovr);
    compare("mMHXovr", mMHXovr, fresh.mMHXovr);
    for (int b = 0; b < kMaxBands; b++)
    {
      compare("mSideGain", mSideGain[b], fresh.mSideGain[b]);
      compare("mMidGain", mMidGain[b], fresh.mMidGain[b]);
      compare("mReleaseCoef", mReleaseCoef[b], fresh.mReleaseCoef[b]);
      compare("mLimiterOut", mLimiterOut[b], fresh.mLimiterOut[b]);
      compare("mSolo", mSolo[b], fresh.mSolo[b]);
      compare("mTrimGain", mTrimGain[b], fresh.mTrimGain[b]);
    }
    compare("mBassMonoCoef", mBassMonoCoef, fresh.mBassMonoCoef);
    compare("mIOTrimGain", mIOTrimGain, fresh.mIOTrimGain);
    compare("mBandLinkActive", mBandLinkActive, GetParam(kBandLink)->Value());

    LowpassFilter2 lm;
    HighpassFilter2 mh;
    lm.SetFilter(48000.f, kCrossoverQ, static_cast<float>(GetParam(kLMXovr)->Value()));
    mh.SetFilter(48000.f, kCrossoverQ, static_cast<float>(GetParam(kMHXovr)->Value()));
    constexpr size_t kDesign = 9 * sizeof(float); // the record's design fields come first
    if (std::memcmp(mLMFilter.get(), &lm, kDesign) != 0)
      out << "the low/mid filter holds another design; ";
    if (std::memcmp(mMHFilter.get(), &mh, kDesign) != 0)
      out << "the mid/high filter holds another design; ";

    const float lmXovr = static_cast<float>(GetParam(kLMXovr)->Value());
    const float mhXovr = static_cast<float>(GetParam(kMHXovr)->Value());
    if (GetParam(kBands)->Value() == 0. && mhXovr < lmXovr + lmXovr)
      out << "three bands with crossovers " << lmXovr << " and " << mhXovr << " Hz; ";
    return out.str();
  }

private:
  static constexpr int kFrames = 64;
  double mLeft[kFrames], mRight[kFrames];
};

TEST(ConcurrentChanges, LeaveTheEngineAgreeingWithItsParameters)
{
  Engine plug;
  Bursts threads({
    [&](std::mt19937& random) { // the audio thread: automation, then the block it came with
      for (int n = Between(random, 1, 64), i = 0; i < n; i++)
      {
        {
          iplug::AudioThreadScope audioThread;
          plug.SetParameterFromHost(kMHXovr, plug.Normalized(kMHXovr, i % 2 ? 8000. : 160.));
          if (i % 16 == 5)
            plug.SetParameterFromHost(kBands, Between(random, 0, 2) / 2.);
        }
        plug.Block(random);
      }
    },
    [&](std::mt19937& random) { // the UI thread: an editor's drags, and ticks
      for (int n = Between(random, 1, 256), i = 0; i < n; i++)
      {
        plug.SendParameterValueFromUI(kLMXovr, plug.Normalized(kLMXovr, i % 2 ? 1000. : 4000.));
        plug.SendParameterValueFromUI(kLWidth + i % 3, Between(random, 0, 100) / 100.);
        if (i % 8 == 0)
          plug.OnTimer();
      }
    },
    [&](std::mt19937& random) { // a host thread: preset recalls and band-count changes
      for (int n = Between(random, 1, 16), i = 0; i < n; i++)
      {
        if (i % 4 == 0 && plug.RestorePreset(Between(random, 0, kNumPresets - 1)))
          plug.OnParamReset(iplug::kPresetRecall);
        plug.SetParameterFromHost(kBands, Between(random, 0, 2) / 2.);
        plug.SetParameterFromHost(kBandLink, 1.);
      }
    }});

  const int nBursts = BurstCount(300);
  int failed = 0;
  std::mt19937 random(4);
  for (int burst = 0; burst < nBursts; burst++)
  {
    threads.Run();
    plug.Block(random);
    plug.OnTimer();
    if (const std::string disagreements = plug.Disagreements(); !disagreements.empty())
    {
      if (failed++ < 5)
        ADD_FAILURE() << "burst " << burst << ": " << disagreements;
    }
  }
  EXPECT_EQ(failed, 0) << "of " << nBursts << " bursts";
}

} // namespace
