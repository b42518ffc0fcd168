// Block processing and the band step, driven as a host drives them.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <xmmintrin.h>

namespace {

constexpr int kFrames = 8192;

/** The "#Bands" item of a band count. */
double BandsItem(int numBands)
{
  return 3 - numBands;
}

TEST(ProcessBlock, TransparentSettingsGiveTheInputBack)
{
  const StereoBuffer in = MakeSignal(Signal::Wide, kFrames);
  for (int numBands = 1; numBands <= 3; numBands++)
  {
    SCOPED_TRACE(numBands);
    // With bass mono and every limiter out, each band count must give the input back within 4e-7.
    AudioPlug plug({{kBassMono, kOut}, {kLLimiter, kOut}, {kMLimiter, kOut}, {kHLimiter, kOut}});
    plug.Set({{kBands, BandsItem(numBands)}});
    ASSERT_EQ(plug.mNumBands, numBands);
    const StereoBuffer out = plug.Process(in);
    for (int i = 0; i < kFrames; i++)
    {
      ASSERT_NEAR(out.l[i], in.l[i], 4e-7) << i;
      ASSERT_NEAR(out.r[i], in.r[i], 4e-7) << i;
    }
  }
}

TEST(ProcessBlock, BypassPassesTheInputAsFloatsWhileTheMetersRun)
{
  const StereoBuffer in = MakeSignal(Signal::Opposite, kFrames);
  // Trims, a solo, mono out and the I/O trim are all set, yet bypass must pass the input through
  // exactly.
  AudioPlug plug({{kBypass, kOn}, {kLTrim, -3}, {kHSolo, kOn}, {kOutput, kOn}, {kIOTrim, 5}});
  const StereoBuffer out = plug.Process(in);
  for (int i = 0; i < kFrames; i++)
  {
    ASSERT_EQ(out.l[i], static_cast<float>(in.l[i])) << i;
    ASSERT_EQ(out.r[i], static_cast<float>(in.r[i])) << i;
  }
  // The limiters still work on the pure side, and the correlation describes the input.
  MeterValues meters;
  ASSERT_TRUE(plug.TakeMeters(meters));
  // Opposite is pure side, so every band's limiter still drops below 0.5.
  for (int b = 0; b < kMaxBands; b++)
    EXPECT_LT(meters.bandMinGain[b], 0.5f) << b;
  EXPECT_LT(meters.correlation, -0.999f);
}

TEST(ProcessBlock, ZeroFrameBlock)
{
  AudioPlug plug;
  // Right after a reset nothing has been measured: the correlation reads as silence does.
  plug.Process(StereoBuffer(0));
  EXPECT_EQ(plug.mCorrelation, 0.f);
  EXPECT_TRUE(plug.mMetersReady);

  plug.Process(MakeSignal(Signal::Wide, 2048));
  const float correlation = plug.mCorrelation;
  ASSERT_LT(plug.mBandMinGain[kLowBand], 1.f);
  // Clears the flag so the zero-frame block is seen to set it again.
  plug.mMetersReady = false;

  double untouched[2] = {7., 7.};
  double* inputs[] = {untouched, untouched};
  // The outputs alias the input buffer, so any write at all would change the 7s.
  double* outputs[] = {untouched, untouched + 1};
  plug.ProcessBlock(inputs, outputs, 0);
  EXPECT_EQ(untouched[0], 7.);
  EXPECT_EQ(untouched[1], 7.);
  // A zero-frame block starts a fresh per-block minimum of 1 for each band but keeps the measured
  // correlation.
  for (int b = 0; b < kMaxBands; b++)
    EXPECT_EQ(plug.mBandMinGain[b], 1.f);
  EXPECT_EQ(plug.mCorrelation, correlation);
  EXPECT_TRUE(plug.mMetersReady);
}

TEST(ProcessBlock, BassMonoEmptiesOnSilenceOnly)
{
  struct Case
  {
    double l, r, bassMonoOff;
    bool silent;
  };
  // Samples of magnitude 0.9e-6 count as silence and clear both states; 1e-6 does not. This holds
  // with bass mono in or out.
  const Case cases[] = {
    {0.9e-6, -0.9e-6, 0, true},
    {0.9e-6, -0.9e-6, kOut, true},
    {1e-6, 0., 0, false},
    {0., -1e-6, kOut, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.l << ", " << c.r << " off " << c.bassMonoOff);
    AudioPlug plug({{kBassMono, c.bassMonoOff}});
    // Processes a short wide signal first so the bass mono state is nonzero before the test
    // sample.
    plug.Process(MakeSignal(Signal::Wide, 64));
    StereoBuffer in(1);
    in.l[0] = c.l;
    in.r[0] = c.r;
    plug.Process(in);
    EXPECT_EQ(plug.mBassMonoState[0] == 0.f && plug.mBassMonoState[1] == 0.f, c.silent);
  }
}

TEST(ProcessBlock, SoloCombinations)
{
  // Every soloed band's output, as it comes out with that band soloed alone.
  const StereoBuffer in = MakeSignal(Signal::Wide, 2048);
  auto run = [&](int numBands, unsigned solos) {
    AudioPlug plug({{kBands, BandsItem(numBands)}});
    for (int b = 0; b < kMaxBands; b++)
      plug.Set({{kLSolo + b, (solos >> b) & 1}});
    return plug.Process(in);
  };

  struct Case
  {
    int numBands;
    unsigned solos, heard; // bit b: band b
  };
  const Case cases[] = {
    {1, 0b000, 0b001}, {1, 0b001, 0b001}, {1, 0b110, 0b001}, {1, 0b111, 0b001},
    {2, 0b000, 0b011}, {2, 0b001, 0b001}, {2, 0b010, 0b010}, {2, 0b011, 0b011}, {2, 0b100, 0b011},
    {2, 0b101, 0b001},
    {3, 0b000, 0b111}, {3, 0b001, 0b001}, {3, 0b010, 0b010}, {3, 0b100, 0b100}, {3, 0b101, 0b101},
    {3, 0b011, 0b011}, {3, 0b110, 0b110}, {3, 0b111, 0b111},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.numBands << " bands, solos " << c.solos);
    StereoBuffer band[kMaxBands];
    for (int b = 0; b < c.numBands; b++)
      band[b] = c.numBands == 1 ? run(1, 0) : run(c.numBands, 1u << b);
    const StereoBuffer out = run(c.numBands, c.solos);
    for (int i = 0; i < in.Frames(); i++)
    {
      // Added from the top band down, in single precision.
      float l = 0.f, r = 0.f;
      bool first = true;
      for (int b = kMaxBands - 1; b >= 0; b--)
        if ((c.heard >> b) & 1)
        {
          // The summing order matters because the output is compared exactly, not within a
          // tolerance.
          l = first ? static_cast<float>(band[b].l[i]) : l + static_cast<float>(band[b].l[i]);
          r = first ? static_cast<float>(band[b].r[i]) : r + static_cast<float>(band[b].r[i]);
          first = false;
        }
      ASSERT_EQ(out.l[i], l) << i;
      ASSERT_EQ(out.r[i], r) << i;
    }
  }
}

TEST(ProcessBlock, MonoOutFoldsAfterTheTrimAndBeforeTheIOTrim)
{
  const StereoBuffer in = MakeSignal(Signal::Wide, kFrames);
  AudioPlug stereo({{kMSolo, kOn}, {kMTrim, -3}});
  AudioPlug mono({{kMSolo, kOn}, {kMTrim, -3}, {kOutput, kOn}, {kIOTrim, 5}});
  const StereoBuffer soloed = stereo.Process(in);
  const StereoBuffer out = mono.Process(in);
  const float ioTrim = mono.mIOTrimGain;
  for (int i = 0; i < kFrames; i++)
  {
    // Folds the trimmed stereo output to (L + R) × 0.5 in float and then applies the I/O trim,
    // both channels alike.
    const float folded = (static_cast<float>(soloed.l[i]) + static_cast<float>(soloed.r[i])) * 0.5f;
    ASSERT_EQ(out.l[i], folded * ioTrim) << i;
    ASSERT_EQ(out.r[i], out.l[i]) << i;
  }
  EXPECT_GT(mono.mCorrelation, 0.999f);
}

TEST(ProcessBlock, CorrelationOfTheOutput)
{
  struct Case
  {
    Signal signal;
    float correlation, tolerance;
  };
  const Case cases[] = {
    {Signal::Mono, 1.f, 1e-3f},
    {Signal::Opposite, -1.f, 1e-3f},
    {Signal::LeftOnly, 0.f, 0.f}, // both averages receive the same values
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.signal));
    // With the limiters in, a pure side would be limited to next to nothing.
    AudioPlug plug({{kBassMono, kOut}, {kLLimiter, kOut}, {kMLimiter, kOut}, {kHLimiter, kOut}});
    plug.Process(MakeSignal(c.signal, kFrames));
    EXPECT_NEAR(plug.mCorrelation, c.correlation, c.tolerance);
  }
}

TEST(ProcessBlock, FlushToZeroAndDenormalsAreZeroAreOffAfterTheBlock)
{
  // These are the MXCSR flush-to-zero and denormals-are-zero bits.
  constexpr unsigned kBits = 0x8000 | 0x40;
  const unsigned saved = _mm_getcsr();
  AudioPlug plug;
  // The zero-frame block must clear the bits as well.
  for (int nFrames : {256, 0})
  {
    _mm_setcsr(saved | kBits);
    plug.Process(MakeSignal(Signal::Wide, nFrames));
    EXPECT_EQ(_mm_getcsr() & kBits, 0u) << nFrames;
  }
  // Restores the test thread's original control word.
  _mm_setcsr(saved);
}

// A non-finite sample, or one far beyond any audio, is read as silence: the output stays finite,
// and everything after it is exactly what a silent sample in its place would have given.
TEST(ProcessBlock, UnusableSamplesAreReadAsSilence)
{
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case
  {
    double l, r;
  };
  const Case cases[] = {{kNaN, 0.2}, {0.2, kInf}, {-kInf, kNaN}, {1e30, -0.2}, {0.1, -1e300}};
  const StereoBuffer in = MakeSignal(Signal::Wide, 4096);
  constexpr int kBad = 1000;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.l << ", " << c.r);
    StereoBuffer bad = in, silent = in;
    bad.l[kBad] = c.l;
    bad.r[kBad] = c.r;
    // The reference keeps a value only if it is finite with magnitude below 1. The case values are
    // either well inside or far outside that range.
    silent.l[kBad] = std::isfinite(c.l) && std::fabs(c.l) < 1. ? c.l : 0.;
    silent.r[kBad] = std::isfinite(c.r) && std::fabs(c.r) < 1. ? c.r : 0.;

    AudioPlug plug, reference;
    const StereoBuffer out = plug.Process(bad);
    const StereoBuffer expected = reference.Process(silent);
    for (int i = 0; i < in.Frames(); i++)
    {
      ASSERT_EQ(out.l[i], expected.l[i]) << i;
      ASSERT_EQ(out.r[i], expected.r[i]) << i;
    }
    // Besides the samples, the meter powers and the correlation must stay finite.
    EXPECT_TRUE(std::isfinite(plug.mCorrelation));
    EXPECT_TRUE(std::isfinite(plug.mOutMidPower) && std::isfinite(plug.mOutSidePower));
  }
}

TEST(BandStep, PureSideFirstSampleAfterAReset)
{
  AudioPlug plug({{kBands, kOneBand}, {kBassMono, kOut}});
  StereoBuffer in(1);
  in.l[0] = 0.5;
  in.r[0] = -0.5;
  const StereoBuffer out = plug.Process(in);

  // With zero mid, the mid power reads exactly 1e-12 rather than 0.
  EXPECT_EQ(plug.mMidPower[kLowBand], 1e-12f);
  EXPECT_NEAR(plug.mSidePower[kLowBand], 0.002f, 1e-9f);
  EXPECT_NEAR(plug.mDetector[kLowBand], -9.30f, 0.005f);
  EXPECT_NEAR(plug.mLimiterGain[kLowBand], 2.24e-5f, 0.005e-5f);
  // After a single sample, the block's minimum gain is that sample's gain.
  EXPECT_EQ(plug.mBandMinGain[kLowBand], plug.mLimiterGain[kLowBand]);
  EXPECT_NEAR(out.l[0], 2.39e-5, 0.005e-5);
  EXPECT_EQ(out.r[0], -out.l[0]);
}

// The gain comes from an exponential that never lands on 0.1 exactly, so the boundary is checked
// on the gain's application itself. A pure side shows the side factor, where the branches differ.
TEST(BandStep, GainOfATenthTakesTheLinearBranch)
{
  const float sum = 0.f, diff = 1.f;
  const float tenth = 0.1f;
  const float linearDiff = diff * (tenth * 2.137962f);
  // At 0.1 both branches land near 0.2138 (0.1 × 2.137962 against 0.1^0.67), so this guards that
  // they still differ in float.
  ASSERT_NE(linearDiff, diff * std::pow(tenth, 0.67f)) << "the branches must differ here to tell them apart";
  Quenvara::StereoPair linear;
  LimitedPair(tenth, sum, diff, linear.l, linear.r);
  // The linear branch scales the sum by 2.137962 and the difference by gain × 2.137962. Left and
  // right are half their sum and half their difference.
  EXPECT_EQ(linear.l, (sum * 2.137962f + linearDiff) * 0.5f);
  EXPECT_EQ(linear.r, (sum * 2.137962f - linearDiff) * 0.5f);

  // The next float above 0.1 must take the power branch: the sum scaled by gain^−0.33 and the
  // difference by gain^0.67.
  const float above = std::nextafter(tenth, 1.f);
  const float powerDiff = diff * std::pow(above, 0.67f);
  Quenvara::StereoPair power;
  LimitedPair(above, sum, diff, power.l, power.r);
  EXPECT_EQ(power.l, (sum * std::pow(above, -0.33f) + powerDiff) * 0.5f);
  EXPECT_EQ(power.r, (sum * std::pow(above, -0.33f) - powerDiff) * 0.5f);
}

TEST(BandStep, ALimiterThatNeverSeesMoreSideThanMidPassesTheBand)
{
  StereoBuffer in = MakeSignal(Signal::Mono, kFrames);
  // Halving the right channel keeps both channels the same sign, so the side never exceeds the
  // mid.
  for (int i = 0; i < kFrames; i++)
    in.r[i] *= 0.5;
  AudioPlug plug({{kBassMono, kOut}});
  const StereoBuffer out = plug.Process(in);
  for (int b = 0; b < kMaxBands; b++)
  {
    // The detector stays at 0 and no band's gain drops below 1.
    EXPECT_EQ(plug.mDetector[b], 0.f) << b;
    EXPECT_EQ(plug.mBandMinGain[b], 1.f) << b;
  }
  for (int i = 0; i < kFrames; i++)
  {
    ASSERT_NEAR(out.l[i], in.l[i], 4e-7) << i;
    ASSERT_NEAR(out.r[i], in.r[i], 4e-7) << i;
  }
}

TEST(BandStep, LimiterOutKeepsTheDetectorRunning)
{
  AudioPlug plug({{kLLimiter, kOut}});
  plug.Process(MakeSignal(Signal::Wide, kFrames));
  // With the low limiter out, its gain stays at 1 while the detector and release follower still
  // move. The mid band limits as usual.
  EXPECT_EQ(plug.mBandMinGain[kLowBand], 1.f);
  EXPECT_EQ(plug.mLimiterGain[kLowBand], 1.f);
  EXPECT_LT(plug.mDetector[kLowBand], 0.f);
  EXPECT_LT(plug.mReleaseFollower[kLowBand], 0.f);
  EXPECT_LT(plug.mBandMinGain[kMidBand], 1.f);
}

TEST(BandStep, ABandThatStopsKeepsItsStateAndResumesFromIt)
{
  AudioPlug plug;
  plug.Process(MakeSignal(Signal::Wide, kFrames, 1));
  const float detector = plug.mDetector[kHighBand], follower = plug.mReleaseFollower[kHighBand];
  const float midPower = plug.mMidPower[kHighBand], sidePower = plug.mSidePower[kHighBand];
  const float gain = plug.mLimiterGain[kHighBand];
  ASSERT_LT(gain, 0.9f);

  // Dropping to two bands stops the high band, whose state must stay frozen while it reports a
  // minimum gain of 1.
  plug.Set({{kBands, kTwoBands}});
  plug.Process(MakeSignal(Signal::Mono, kFrames, 2));
  EXPECT_EQ(plug.mDetector[kHighBand], detector);
  EXPECT_EQ(plug.mReleaseFollower[kHighBand], follower);
  EXPECT_EQ(plug.mMidPower[kHighBand], midPower);
  EXPECT_EQ(plug.mSidePower[kHighBand], sidePower);
  EXPECT_EQ(plug.mLimiterGain[kHighBand], gain);
  EXPECT_EQ(plug.mBandMinGain[kHighBand], 1.f);

  // From a cleared state the first wide sample would limit by orders of magnitude more.
  plug.Set({{kBands, kThreeBands}});
  plug.Process(MakeSignal(Signal::Wide, 1, 3));
  // After one wide sample, the resumed gain and side power must stay close to where the band
  // stopped.
  EXPECT_NEAR(plug.mLimiterGain[kHighBand], gain, 0.02f);
  EXPECT_NEAR(plug.mSidePower[kHighBand], sidePower, 0.01f * sidePower);
}

TEST(Meters, TakenOncePerBlockLastBlockWins)
{
  AudioPlug plug;
  MeterValues meters;
  // Nothing is ready before the first block.
  EXPECT_FALSE(plug.TakeMeters(meters));

  plug.Process(MakeSignal(Signal::Wide, 2048));
  plug.Process(MakeSignal(Signal::Mono, 2048));
  // Of two blocks, only the last one's values are taken; the mono block gives a positive
  // correlation.
  ASSERT_TRUE(plug.TakeMeters(meters));
  EXPECT_EQ(meters.correlation, plug.mCorrelation);
  EXPECT_GT(meters.correlation, 0.f);
  for (int b = 0; b < kMaxBands; b++)
    EXPECT_EQ(meters.bandMinGain[b], plug.mBandMinGain[b]);
  // Taking the meters clears the ready flag, so a second take fails.
  EXPECT_FALSE(plug.mMetersReady);
  EXPECT_FALSE(plug.TakeMeters(meters));
}

} // namespace
