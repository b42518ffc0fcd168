// The band step's vector maths against the exact maths (the C library's functions, one value at a
// time), through the whole audio path, on program material at full scale.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The tolerances apply to the largest difference over every sample and every block's meters.
constexpr double kOutputTolerance = 1e-6;
constexpr float kMeterTolerance = 1e-5f;
constexpr double kSeconds = 1.5;
constexpr double kRates[] = {44100., 48000., 96000.};

/** Changing block sizes, so that runs of every length and partly filled vectors come up. */
constexpr int kBlockSizes[] = {512, 333, 1, 64, 37, 1024};

/** What the path gives: the output, and the meter values at the end of every block. */
struct Rendered
{
  StereoBuffer out;
  std::vector<MeterValues> meters;
};

// Cycles through kBlockSizes and clips the last block to the frames left. The cycle totals 1971
// frames, so 66150 frames take about 34 cycles. Meters are taken after every block, and each take
// is expected to succeed.
Rendered Render(AudioPlug& plug, const StereoBuffer& in)
{
  Rendered r{StereoBuffer(in.Frames()), {}};
  for (int done = 0, k = 0; done < in.Frames(); k++)
  {
    const int n = std::min(kBlockSizes[k % std::size(kBlockSizes)], in.Frames() - done);
    double* inputs[] = {const_cast<double*>(in.l.data()) + done, const_cast<double*>(in.r.data()) + done};
    double* outputs[] = {r.out.l.data() + done, r.out.r.data() + done};
    plug.ProcessBlock(inputs, outputs, n);
    MeterValues meters;
    EXPECT_TRUE(plug.TakeMeters(meters));
    r.meters.push_back(meters);
    done += n;
  }
  return r;
}

/** A factory preset (its index), or settings over the defaults. */
struct Case
{
  const char* name;
  // −1 means no preset: only the settings over the defaults.
  int preset;
  Settings settings;
};

const Case kCases[] = {
  {"Default", 0, {}},
  {"Safe Track", 1, {}},
  {"2-Band Safe", 2, {}},
  {"3-Band Safe", 3, {}},
  {"Vinyl Prep", 4, {}},
  {"WideNSolid", 5, {}},
  {"Max Wide", 6, {}},
  {"2 bands", -1, {{kBands, kTwoBands}}},
  {"1 band, width 200 %", -1, {{kBands, kOneBand}, {kLWidth, 200}}},
  {"limiters out", -1, {{kLLimiter, kOut}, {kMLimiter, kOut}, {kHLimiter, kOut}}},
  {"2 bands, mid limiter out", -1, {{kBands, kTwoBands}, {kMLimiter, kOut}}},
  {"low and high solo", -1, {{kLSolo, kOn}, {kHSolo, kOn}}},
  {"2 bands, mid solo", -1, {{kBands, kTwoBands}, {kMSolo, kOn}}},
  {"mono out, IO trim -5 dB", -1, {{kOutput, kOn}, {kIOTrim, -5}}},
  {"trims -3, +1.5, +3 dB, IO trim +5 dB", -1, {{kLTrim, -3}, {kMTrim, 1.5}, {kHTrim, 3}, {kIOTrim, 5}}},
  {"widths 0, 200, 150 %, bass mono out", -1, {{kLWidth, 0}, {kMWidth, 200}, {kHWidth, 150}, {kBassMono, kOut}}},
  {"releases 0, 1, 0.3, crossovers 80 and 8000 Hz", -1,
   {{kLRelease, 0}, {kMRelease, 1}, {kHRelease, 0.3}, {kLMXovr, 80}, {kMHXovr, 8000}}},
  {"bypass", -1, {{kBypass, kOn}}},
};

Rendered Render(const Case& c, double rate, const BandMaths& maths, const StereoBuffer& in)
{
  // Settings go in through the constructor, so a preset recalled afterwards overrides them. The
  // reset calls then follow the recall as the framework would.
  AudioPlug plug(c.settings, rate);
  if (c.preset >= 0)
  {
    EXPECT_TRUE(plug.RestorePreset(c.preset));
    plug.OnParamReset(iplug::kPresetRecall);
    plug.OnReset();
  }
  // Set after construction, so it replaces the maths the constructor picked.
  plug.mBandMaths = &maths;
  return Render(plug, in);
}

// Expects both renders to have the same frame count.
double MaxOutputDifference(const Rendered& a, const Rendered& b)
{
  double largest = 0.;
  for (int i = 0; i < a.out.Frames(); i++)
    largest = std::max({largest, std::fabs(a.out.l[i] - b.out.l[i]), std::fabs(a.out.r[i] - b.out.r[i])});
  return largest;
}

float MaxMeterDifference(const Rendered& a, const Rendered& b)
{
  float largest = 0.f;
  for (size_t k = 0; k < a.meters.size(); k++)
  {
    // Compares every one of kMaxBands bands, including bands the setting leaves unused.
    largest = std::max(largest, std::fabs(a.meters[k].correlation - b.meters[k].correlation));
    for (int band = 0; band < kMaxBands; band++)
      largest = std::max(largest, std::fabs(a.meters[k].bandMinGain[band] - b.meters[k].bandMinGain[band]));
  }
  return largest;
}

// Compares raw bytes, so the outputs and meters must match bit for bit, not just in value.
bool SameBits(const Rendered& a, const Rendered& b)
{
  const size_t bytes = sizeof(double) * a.out.Frames();
  return std::memcmp(a.out.l.data(), b.out.l.data(), bytes) == 0 &&
         std::memcmp(a.out.r.data(), b.out.r.data(), bytes) == 0 &&
         std::memcmp(a.meters.data(), b.meters.data(), sizeof(MeterValues) * a.meters.size()) == 0;
}

// Keeps kVectorBandMaths's order and drops the versions the processor cannot run.
std::vector<const BandMaths*> VectorMathsHere()
{
  std::vector<const BandMaths*> here;
  for (const BandMaths* maths : kVectorBandMaths)
    if (maths->runsHere())
      here.push_back(maths);
  return here;
}

TEST(BandMaths, TheWidestVersionThatRunsHereIsChosen)
{
  const std::vector<const BandMaths*> here = VectorMathsHere();
  ASSERT_FALSE(here.empty()) << "SSE2 runs on every x86-64 processor";
  // The first listed version must always run, and the last that runs is the one chosen. The list
  // therefore goes from narrowest to widest.
  EXPECT_EQ(here.front(), kVectorBandMaths[0]);
  EXPECT_EQ(&FastBandMaths(), here.back());
  EXPECT_EQ(AudioPlug().mBandMaths, &FastBandMaths());
}

// Every factory preset and a table of other settings at three rates: each vector version against the
// exact maths (outputs within 1e-6, meters within 1e-5), and all vector versions bit for bit alike.
TEST(BandMaths, VectorMathsMatchTheExactMathsOnProgramMaterial)
{
  const std::vector<const BandMaths*> here = VectorMathsHere();
  double largestOutput = 0.;
  float largestMeter = 0.f;
  for (double rate : kRates)
  {
    const StereoBuffer in = MakeProgram(rate, kSeconds);
    for (const Case& c : kCases)
    {
      SCOPED_TRACE(testing::Message() << c.name << " at " << rate << " Hz");
      // The exact render is made once per case and rate and shared by every vector version.
      const Rendered exact = Render(c, rate, kExactBandMaths, in);
      Rendered first;
      for (const BandMaths* maths : here)
      {
        SCOPED_TRACE(maths->name);
        Rendered fast = Render(c, rate, *maths, in);
        const double output = MaxOutputDifference(fast, exact);
        const float meter = MaxMeterDifference(fast, exact);
        EXPECT_LE(output, kOutputTolerance);
        EXPECT_LE(meter, kMeterTolerance);
        largestOutput = std::max(largestOutput, output);
        largestMeter = std::max(largestMeter, meter);
        // The first version that runs becomes the reference for bit-exactness. With only one
        // version running, no bitwise check happens.
        if (maths == here.front())
          first = std::move(fast);
        else
          EXPECT_TRUE(SameBits(fast, first)) << "differs from " << here.front()->name;
      }
    }
  }
  // Printed for information only; the pass or fail comes from the expectations above.
  std::printf("largest difference from the exact maths: output %.3g, meters %.3g\n", largestOutput, largestMeter);
}

} // namespace
