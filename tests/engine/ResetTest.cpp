// Reset and activation: the sample rate's coefficients and the cleared processing state.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

/** Everything that processing changes and reset and activation set, as one comparable list. */
std::vector<float> ProcessingState(const Quenvara& plug)
{
  // The list begins with the two bass-mono values, then each of the seven per-band arrays at full
  // kMaxBands length, then the output powers and the meter value. Because vector equality compares
  // floats with ==, two states only compare equal when every entry is a number.
  std::vector<float> state(plug.mBassMonoState, plug.mBassMonoState + 2);
  for (const float* perBand : {plug.mDetector, plug.mReleaseFollower, plug.mLimiterGain, plug.mMidLog,
                               plug.mSideLog, plug.mMidPower, plug.mSidePower})
    state.insert(state.end(), perBand, perBand + kMaxBands);
  state.insert(state.end(), {plug.mOutMidPower, plug.mOutSidePower, plug.mCorrMeterValue});
  // Each crossover's object is copied raw as its first 19 floats, so whatever those bytes hold,
  // design as well as history, takes part in the comparison.
  float filters[2 * 19];
  std::memcpy(filters, plug.mLMFilter.get(), sizeof(float) * 19);
  std::memcpy(filters + 19, plug.mMHFilter.get(), sizeof(float) * 19);
  state.insert(state.end(), filters, filters + 2 * 19);
  return state;
}

// At 44100 Hz the ratio is 1; at 88200 Hz each rate-dependent coefficient must be exactly half.
// Halving a float is exact, so EXPECT_EQ can be used without a tolerance.
TEST(OnReset, DerivesTheRateCoefficients)
{
  // The three bands get three different release settings, so the per-band loop below checks
  // halving on three distinct values; the rate left out means 44100, as the first expectation
  // shows.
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
  // The expected value is built from the same float expression, so the comparison can be exact;
  // the weight is its complement, making the pair sum to one.
  EXPECT_EQ(at88.mBassMonoCoef, std::exp(90.f * -6.28318f / 88200.f));
  EXPECT_EQ(at88.mBassMonoWeight, 1.f - at88.mBassMonoCoef);

  // Reference filters are designed with the same arguments at 88200 Hz; memcmp over the whole
  // object requires the plug's crossovers to match them byte for byte.
  LowpassFilter2 low;
  HighpassFilter2 high;
  low.SetFilter(88200.f, 0.707f, 300.f);
  high.SetFilter(88200.f, 0.707f, 3000.f);
  EXPECT_EQ(std::memcmp(at88.mLMFilter.get(), &low, sizeof low), 0);
  EXPECT_EQ(std::memcmp(at88.mMHFilter.get(), &high, sizeof high), 0);
}

// Reset and activation must each bring processed state back to that of a plug just built at the
// same rate, and leave the rate itself alone.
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
    // Processing alone need not move the meter value, so it is set by hand to prove the clearing
    // reaches it too.
    plug.mCorrMeterValue = 0.9f; // as the editor's meter would have left it
    // Without this check, a plug whose state processing never changed would pass the equality
    // below trivially.
    ASSERT_NE(ProcessingState(plug), ProcessingState(fresh));
    c.clear(plug);
    EXPECT_EQ(ProcessingState(plug), ProcessingState(fresh));
    EXPECT_EQ(plug.mSampleRate, 96000.f);
  }
}

// Deactivation must leave even the filter histories as the block left them.
TEST(OnActivate, DeactivationChangesNothing)
{
  AudioPlug plug;
  plug.Process(MakeSignal(Signal::Wide, 4096));
  const std::vector<float> before = ProcessingState(plug);
  plug.OnActivate(false);
  EXPECT_EQ(ProcessingState(plug), before);
}

// A bad moment (a filter fed an unstable design, a detector overflowing) must not leave the track
// silent until the host resets the plug-in: the block in which state turns non-finite clears it.
TEST(Recovery, StateThatTurnedNonFiniteIsClearedAtTheEndOfTheBlock)
{
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case
  {
    const char* what;
    void (*spoil)(Quenvara&);
  };
  const Case cases[] = {
    {"low/mid crossover output", [](Quenvara& p) { auto h = p.mLMFilter->GetHistory(); h.ch1Y1 = kNaN; p.mLMFilter->SetHistory(h); }},
    {"mid/high crossover input", [](Quenvara& p) { auto h = p.mMHFilter->GetHistory(); h.ch2X2 = kInf; p.mMHFilter->SetHistory(h); }},
    {"bass mono", [](Quenvara& p) { p.mBassMonoState[1] = -kInf; }},
    {"detector", [](Quenvara& p) { p.mDetector[kHighBand] = kNaN; }},
    {"release follower", [](Quenvara& p) { p.mReleaseFollower[kMidBand] = kNaN; }},
    {"band power", [](Quenvara& p) { p.mSidePower[kMidBand] = kInf; }},
    {"output meter", [](Quenvara& p) { p.mOutMidPower = kNaN; }},
  };
  const StereoBuffer in = MakeSignal(Signal::Wide, 2048);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Both plugs get the same setting, so after clearing, the spoiled value is the only thing that
    // could tell them apart.
    AudioPlug plug({{kLWidth, 180}}), fresh({{kLWidth, 180}});
    plug.Process(in);
    c.spoil(plug);
    plug.Process(in); // the block in which the state is not finite
    // Comparing against the fresh plug, not just testing finiteness, requires the whole state to
    // be cleared, the parts still finite included.
    EXPECT_EQ(ProcessingState(plug), ProcessingState(fresh)) << "cleared as a reset clears it";

    // After the clearing, the next block must produce, bit for bit, what a fresh plug produces on
    // its first block.
    const StereoBuffer out = plug.Process(in), expected = fresh.Process(in);
    EXPECT_EQ(out.l, expected.l);
    EXPECT_EQ(out.r, expected.r);
  }
}

} // namespace
