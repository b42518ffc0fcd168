#pragma once
// What a format's test of concurrent changes checks after each burst, through what a host sees: the
// values it reads back keep three bands' crossovers an octave apart, and a steady signal sounds as
// through a fresh instance given those values. A filter left with another design, a cache or a
// derived value that missed its change, or a state turned non-finite is heard in the difference.

#include "Bursts.h"
#include "DirectQuenvara.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace formattest {

/** Bands unlinked, limiters out, widths 0, 200 and 100 %: the output follows the values alone, with
 *  no limiter's history in it, and each crossover is heard in it. Values in display units. */
constexpr std::pair<int, double> kVoicing[] = {{kBandLink, 0.}, {kLLimiter, 1.}, {kMLimiter, 1.}, {kHLimiter, 1.},
                                               {kLWidth, 0.},   {kMWidth, 200.}, {kHWidth, 100.}};

/** The steady signal's length: its second half is compared, where the lowest corner (the bass mono
 *  at 20 Hz) has forgotten what came before by far more than the tolerance. */
constexpr int kSteadyFrames = 16384;

/** Far below the 0.5 to 80 % that the faults found make, and well above rounding: two instances
 *  given the same values but different signals before differ by up to 5e-5 with the low/mid
 *  crossover at 80 Hz, whose poles lie so near the unit circle that the two histories, in single
 *  precision, never become the same bits. */
constexpr double kSteadyTolerance = 1e-3;

/** The rms of out − expected over the rms of expected, in the second half; NaN when out is not
 *  finite. */
inline double SettledDifference(const Stereo<float>& out, const Stereo<float>& expected)
{
  double diff = 0., ref = 0.;
  for (int c = 0; c < 2; c++)
    for (int i = expected.frames() / 2; i < expected.frames(); i++)
    {
      diff += std::pow(out.channel[c][i] - expected.channel[c][i], 2.);
      ref += std::pow(expected.channel[c][i], 2.);
    }
  return std::sqrt(diff / ref);
}

/** What is wrong with a difference SettledDifference gave; empty when nothing. */
inline std::string SteadyFault(double difference)
{
  std::ostringstream out;
  if (!(difference <= kSteadyTolerance))
    out << "the output differs by " << difference * 100. << " % (rms) from a fresh instance's; ";
  return out.str();
}

/** What is wrong with the crossovers in a host's values (display units); empty when nothing. A host
 *  that keeps 32-bit normalised values (VST2) reads a crossover back within slack of its value. */
inline std::string OctaveRuleFault(const std::vector<double>& values, float slack = 0.f)
{
  std::ostringstream out;
  const float lm = static_cast<float>(values[kLMXovr]), mh = static_cast<float>(values[kMHXovr]);
  if (values[kBands] == 0. && mh < (lm + lm) * (1.f - slack))
    out << "three bands with crossovers " << lm << " and " << mh << " Hz in the host's values; ";
  return out.str();
}

/** Runs the bursts; after each, with the threads stopped, check says what is wrong (empty when
 *  nothing). Fails with the first few and the count; the count is printed either way, for the
 *  figures of a long run by hand. */
inline void RunBursts(Bursts& threads, int inCI, const std::function<std::string()>& check)
{
  const int nBursts = BurstCount(inCI);
  int failed = 0;
  for (int burst = 0; burst < nBursts; burst++)
  {
    threads.Run();
    if (const std::string fault = check(); !fault.empty() && failed++ < 5)
      ADD_FAILURE() << "burst " << burst << ": " << fault;
  }
  std::printf("%d of %d bursts failed\n", failed, nBursts);
  EXPECT_EQ(failed, 0) << "of " << nBursts << " bursts";
}

} // namespace formattest
