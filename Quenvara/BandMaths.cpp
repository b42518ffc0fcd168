// The band step's maths, exact and in vectors of each instruction set, and the choice among them.

#include "BandMaths.h"

#include "dsp/VectorMaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void LimitedPair(float g, float sum, float diff, float& l, float& r)
{
  // Either way the side-to-mid ratio falls by g; 2.137962 is 0.1^-0.33, where the two meet. A
  // resting limiter (g exactly 1, whose powers are exactly 1) skips the powers.
  float limitedSum, limitedDiff;
  if (g == 1.f)
  {
    limitedDiff = diff;
    limitedSum = sum;
  }
  else if (g > 0.1f)
  {
    limitedDiff = diff * std::pow(g, 0.67f);
    limitedSum = sum * std::pow(g, -0.33f);
  }
  else
  {
    limitedDiff = diff * (g * 2.137962f);
    limitedSum = sum * 2.137962f;
  }
  l = (limitedSum + limitedDiff) * 0.5f;
  r = (limitedSum - limitedDiff) * 0.5f;
}

namespace {

bool Everywhere()
{
  return true;
}

bool InLane(unsigned lanes, int i)
{
  return (lanes >> (i % kBandLanes)) & 1;
}

void ExactBels(const BelsValues& v, int n, unsigned used)
{
  for (int i = 0; i < n; i++)
  {
    if (!InLane(used, i))
    {
      v.midLog[i] = v.sideLog[i] = v.excess[i] = 0.f;
      continue;
    }
    v.midLog[i] = std::log(v.midPower[i]) * 0.43429f;
    v.sideLog[i] = std::log(v.sidePower[i]) * 0.43429f;
    const float above = v.midLog[i] - v.sideLog[i];
    v.excess[i] = v.midLog[i] < v.sideLog[i] ? above : 0.f;
  }
}

void ExactLimit(const LimiterValues& v, int n, unsigned limited)
{
  for (int i = 0; i < n; i++)
  {
    if (!InLane(limited, i))
    {
      v.gain[i] = 1.f;
      v.l[i] = v.nL[i];
      v.r[i] = v.nR[i];
      continue;
    }
    // The amplitude ratio of the level in bels, 10^(level / 2).
    v.gain[i] = std::exp(v.level[i] * 1.1512926f);
    LimitedPair(v.gain[i], v.sum[i], v.diff[i], v.l[i], v.r[i]);
    float& minGain = v.minGain[i % kBandLanes];
    minGain = std::min(minGain, v.gain[i]);
  }
}

// The vector versions take kLanes values at a time; a run's last values that fill no whole vector go
// through one padded with ones.

template <int kLanes>
[[gnu::always_inline]] inline FloatVector<kLanes> Load(const float* values, int count)
{
  FloatVector<kLanes> v;
  if (count >= kLanes)
    std::memcpy(&v, values, sizeof v);
  else
  {
    float padded[kLanes];
    std::fill_n(std::copy_n(values, count, padded), kLanes - count, 1.f);
    std::memcpy(&v, padded, sizeof v);
  }
  return v;
}

template <typename Float>
[[gnu::always_inline]] inline void Store(float* values, int count, Float v)
{
  if (count * sizeof(float) >= sizeof v)
    std::memcpy(values, &v, sizeof v);
  else
    std::memcpy(values, &v, count * sizeof(float));
}

template <int kLanes>
[[gnu::always_inline]] inline void VectorBels(const BelsValues& v, int n)
{
  using Float = FloatVector<kLanes>;
  for (int i = 0; i < n; i += kLanes)
  {
    const int count = n - i;
    const Float mid = VectorLog<kLanes>(Load<kLanes>(v.midPower + i, count)) * 0.43429f;
    const Float side = VectorLog<kLanes>(Load<kLanes>(v.sidePower + i, count)) * 0.43429f;
    Store(v.midLog + i, count, mid);
    Store(v.sideLog + i, count, side);
    Store(v.excess + i, count, mid < side ? mid - side : Float{});
  }
}

template <int kLanes>
[[gnu::always_inline]] inline void VectorLimit(const LimiterValues& v, int n, unsigned limited)
{
  using Float = FloatVector<kLanes>;
  using Int = IntVector<kLanes>;
  if (limited == 0) // every limiter out: gain 1, and no exponential needed
  {
    std::fill_n(v.gain, n, 1.f);
    std::copy_n(v.nL, n, v.l);
    std::copy_n(v.nR, n, v.r);
    return;
  }
  Int laneBits;
  for (int k = 0; k < kLanes; k++)
    laneBits[k] = 1 << (k % kBandLanes);
  const auto isLimited = (laneBits & static_cast<int>(limited)) != 0;
  Float minGain = Float{} + 1.f;
  for (int i = 0; i < n; i += kLanes)
  {
    const int count = n - i;
    // g^-0.33 is an exponential of the level as g is, and g^0.67 = g · g^-0.33.
    const Float lnGain = Load<kLanes>(v.level + i, count) * 1.1512926f;
    const Float g = VectorExp<kLanes>(lnGain);
    const Float midFactor = VectorExp<kLanes>(lnGain * -0.33f);
    const Float sideFactor = g * midFactor;
    const Float sum = Load<kLanes>(v.sum + i, count);
    const Float diff = Load<kLanes>(v.diff + i, count);
    const auto linear = g <= 0.1f;
    const Float limitedDiff = linear ? diff * (g * 2.137962f) : diff * sideFactor;
    const Float limitedSum = linear ? sum * 2.137962f : sum * midFactor;
    const Float l = (limitedSum + limitedDiff) * 0.5f;
    const Float r = (limitedSum - limitedDiff) * 0.5f;
    const Float gain = isLimited ? g : Float{} + 1.f;
    minGain = gain < minGain ? gain : minGain;
    Store(v.gain + i, count, gain);
    Store(v.l + i, count, isLimited ? l : Load<kLanes>(v.nL + i, count));
    Store(v.r + i, count, isLimited ? r : Load<kLanes>(v.nR + i, count));
  }
  // Lanes a whole frame apart hold the same band; the padding's gains are above 1.
  for (int k = 0; k < kLanes; k++)
    v.minGain[k % kBandLanes] = std::min(v.minGain[k % kBandLanes], minGain[k]);
}

// x86-64's baseline: SSE2.
void BelsSSE2(const BelsValues& v, int n, unsigned)
{
  VectorBels<4>(v, n);
}

void LimitSSE2(const LimiterValues& v, int n, unsigned limited)
{
  VectorLimit<4>(v, n, limited);
}

// The processor's features may be asked before the runtime library's own initialisation has run.
bool RunsAVX2()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

[[gnu::target("avx2")]] void BelsAVX2(const BelsValues& v, int n, unsigned)
{
  VectorBels<8>(v, n);
}

[[gnu::target("avx2")]] void LimitAVX2(const LimiterValues& v, int n, unsigned limited)
{
  VectorLimit<8>(v, n, limited);
}

bool RunsAVX512()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

[[gnu::target("avx512f")]] void BelsAVX512(const BelsValues& v, int n, unsigned)
{
  VectorBels<16>(v, n);
}

[[gnu::target("avx512f")]] void LimitAVX512(const LimiterValues& v, int n, unsigned limited)
{
  VectorLimit<16>(v, n, limited);
}

const BandMaths kSSE2BandMaths = {"SSE2", Everywhere, BelsSSE2, LimitSSE2};
const BandMaths kAVX2BandMaths = {"AVX2", RunsAVX2, BelsAVX2, LimitAVX2};
const BandMaths kAVX512BandMaths = {"AVX-512", RunsAVX512, BelsAVX512, LimitAVX512};

} // namespace

const BandMaths kExactBandMaths = {"exact", Everywhere, ExactBels, ExactLimit};
const BandMaths* const kVectorBandMaths[3] = {&kSSE2BandMaths, &kAVX2BandMaths, &kAVX512BandMaths};

const BandMaths& FastBandMaths()
{
  static const BandMaths* const widest = [] {
    const BandMaths* found = kVectorBandMaths[0];
    for (const BandMaths* maths : kVectorBandMaths)
      if (maths->runsHere())
        found = maths;
    return found;
  }();
  return *widest;
}
