// Reset and activation: the sample rate's coefficients and the cleared processing state.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

/** Everything that processing changes and reset and activation set, as one comparable list. */
std::vector<float> ProcessingState(const Quenvara& plug)
{
  std::vector<float> state(plug.mBassMonoState, plug.mBassMonoState + 2);
  for (const float* perBand : {plug.mDetector, plug.mReleaseFollower, plug.mLimiterGain, plug.mMidLog,
                               plug.mSideLog, plug.mMidPower, plug.mSidePower})
    state.insert(state.end(), perBand, perBand + kMaxBands);
  state.insert(state.end(), {plug.mOutMidPower, plug.mOutSidePower, plug.mCorrMeterValue});
  float filters[2 * 19];
  std::memcpy(filters, plug.mLMFilter.get(), sizeof(float) * 19);
  std::memcpy(filters + 19, plug.mMHFilter.get(), sizeof(float) * 19);
  state.insert(state.end(), filters, filters + 2 * 19);
  return state;
}

TEST(OnReset, DerivesTheRateCoefficients)
{
  AudioPlug at44({{kLRelease, 0.5}, {kMRelease, 0}, {kHRelease, 1}});
  AudioPlug at88({{kLRelease, 0.5}, {kMRelease, 0}, {kHRelease, 1}}, 88200.);

  EXPECT_EQ(at44.mSampleRate, 44100.f);
  EXPECT_EQ(at44.mRateRatio, 1.f);
  EXPECT_EQ(at44.mDetCoef, 0.0005f);
  EXPECT_EQ(at44.mBandAvgCoef, 0.002f);
  EXPECT_EQ(at88.mSampleRate, 88200.f);
  EXPECT_EQ(at88.mRateRatio, at44.mRateRatio / 2);
  EXPECT_EQ(at88.mDetCoef, at44.mDetCoef / 2);
  EXPECT_EQ(at88.mBandAvgCoef, at44.mBandAvgCoef / 2);

  EXPECT_EQ(at44.mReleaseCoef[kLowBand], 1e-4f);
  for (int b = 0; b < kMaxBands; b++)
    EXPECT_EQ(at88.mReleaseCoef[b], at44.mReleaseCoef[b] / 2) << b;
  EXPECT_EQ(at88.mBassMonoCoef, std::exp(90.f * -6.28318f / 88200.f));
  EXPECT_EQ(at88.mBassMonoWeight, 1.f - at88.mBassMonoCoef);

  LowpassFilter2 low;
  HighpassFilter2 high;
  low.SetFilter(88200.f, 0.707f, 300.f);
  high.SetFilter(88200.f, 0.707f, 3000.f);
  EXPECT_EQ(std::memcmp(at88.mLMFilter.get(), &low, sizeof low), 0);
  EXPECT_EQ(std::memcmp(at88.mMHFilter.get(), &high, sizeof high), 0);
}

TEST(OnReset, LeavesTheStateOfAFreshSetUp)
{
  struct Case
  {
    const char* what;
    void (*clear)(AudioPlug&);
  };
  const Case cases[] = {
    {"reset", [](AudioPlug& plug) { plug.OnReset(); }},
    {"activation", [](AudioPlug& plug) { plug.OnActivate(true); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    AudioPlug plug({}, 96000.), fresh({}, 96000.);
    plug.Process(MakeSignal(Signal::Wide, 4096));
    plug.mCorrMeterValue = 0.9f; // as the editor's meter would have left it
    ASSERT_NE(ProcessingState(plug), ProcessingState(fresh));
    c.clear(plug);
    EXPECT_EQ(ProcessingState(plug), ProcessingState(fresh));
    EXPECT_EQ(plug.mSampleRate, 96000.f);
  }
}

TEST(OnActivate, DeactivationChangesNothing)
{
  AudioPlug plug;
  plug.Process(MakeSignal(Signal::Wide, 4096));
  const std::vector<float> before = ProcessingState(plug);
  plug.OnActivate(false);
  EXPECT_EQ(ProcessingState(plug), before);
}

} // namespace
