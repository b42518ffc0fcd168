/*
 * Checks for the fuzzers. Require aborts with a message when a condition fails. RequireInvariants
 * checks that each parameter lies within its range and that each of Quenvara's cached fields
 * equals the parameter it mirrors. TestBlock supplies a fixed stereo signal whose processed output
 * must stay finite. The caches are compared by exact equality after conversion to float, so a
 * cache must hold exactly that float.
 */
#include "Check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Require(bool ok, const char* what)
{
  if (ok)
    return;
  std::fprintf(stderr, "broken: %s\n", what);
  // Aborting rather than returning makes the fuzzer record the input as a crash.
  std::abort();
}

void RequireInvariants(const Quenvara& plug)
{
  const auto value = [&](int idx) { return plug.GetParam(idx)->Value(); };
  for (int i = 0; i < kNumParams; i++)
  {
    const iplug::IParam* param = plug.GetParam(i);
    Require(param->Value() >= param->GetMin() && param->Value() <= param->GetMax(), "a parameter in its range");
  }
  Require(plug.mBandsIndex == static_cast<int>(value(kBands)), "band count cache");
  // kBands counts down: a value of 0 gives three bands, and a value of 2 gives one.
  Require(plug.mNumBands == 3 - static_cast<int>(value(kBands)), "number of bands");
  // Linking is live only once the editor has been built.
  Require(plug.mBandLinkActive == (plug.mEditorBuilt ? static_cast<int>(value(kBandLink)) : 0), "band link cache");
  Require(plug.mLMXovr == static_cast<float>(value(kLMXovr)), "low/mid crossover cache");
  Require(plug.mMHXovr == static_cast<float>(value(kMHXovr)), "mid/high crossover cache");
  for (int b = 0; b < kMaxBands; b++)
  {
    Require(plug.mWidth[b] == static_cast<float>(value(kLWidth + b)), "width cache");
    Require(plug.mLimiterOut[b] == (value(kLLimiter + b) != 0.), "limiter cache");
    Require(plug.mRelease[b] == static_cast<float>(value(kLRelease + b)), "release cache");
    Require(plug.mSolo[b] == (value(kLSolo + b) != 0.), "solo cache");
    Require(plug.mTrimDB[b] == static_cast<float>(value(kLTrim + b)), "band trim cache");
  }
  Require(plug.mBypass == (value(kBypass) != 0.), "bypass cache");
  Require(plug.mBassMonoFreq == static_cast<float>(value(kBMono)), "bass mono frequency cache");
  Require(plug.mBassMonoOff == (value(kBassMono) != 0.), "bass mono cache");
  Require(plug.mMonoOut == (value(kOutput) != 0.), "mono output cache");
  Require(plug.mIOTrimDB == static_cast<float>(value(kIOTrim)), "output trim cache");
  // Example: a low/mid crossover at 200 Hz requires a mid/high crossover at 400 Hz or above; with
  // one or two bands the rule is not checked.
  if (plug.mNumBands == 3)
    Require(static_cast<float>(value(kMHXovr)) >= static_cast<float>(value(kLMXovr)) * 2.f,
            "three bands keep their crossovers an octave apart");
}

template <typename Sample>
bool AllFinite(const Sample* samples, int n)
{
  for (int i = 0; i < n; i++)
    if (!std::isfinite(samples[i]))
      return false;
  return true;
}

// Explicit instantiations let other files call AllFinite on float and double samples without the
// template's body.
template bool AllFinite(const float*, int);
template bool AllFinite(const double*, int);

TestBlock::TestBlock()
: l(kFrames)
, r(kFrames)
, channels{l.data(), r.data()}
{
  for (int i = 0; i < kFrames; i++)
  {
    // Two sines of different frequency and level, at most 0.5 and 0.3, so the two channels differ
    // from the first frame on.
    l[i] = 0.5f * std::sin(0.05f * i);
    r[i] = 0.3f * std::sin(0.21f * i);
  }
}

void TestBlock::RequireFinite() const
{
  Require(AllFinite(l.data(), kFrames) && AllFinite(r.data(), kFrames), "finite output");
}

} // namespace fuzz
