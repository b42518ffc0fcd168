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

bool Used(unsigned used, int i)
{
  return (used >> (i % kBandLanes)) & 1;
}

void ExactBels(const float* midPower, const float* sidePower, float* midLog, float* sideLog, float* excess, int n,
               unsigned used)
{
  for (int i = 0; i < n; i++)
  {
    if (!Used(used, i))
    {
      midLog[i] = sideLog[i] = excess[i] = 0.f;
      continue;
    }
    midLog[i] = std::log(midPower[i]) * 0.43429f;
    sideLog[i] = std::log(sidePower[i]) * 0.43429f;
    const float above = midLog[i] - sideLog[i];
    excess[i] = midLog[i] < sideLog[i] ? above : 0.f;
  }
}

void ExactLimit(const float* level, const float* sum, const float* diff, float* gain, float* l, float* r, int n,
                unsigned used)
{
  for (int i = 0; i < n; i++)
  {
    if (!Used(used, i))
    {
      gain[i] = 1.f, l[i] = r[i] = 0.f;
      continue;
    }
    // The amplitude ratio of the level in bels, 10^(level / 2).
    gain[i] = std::exp(level[i] * 1.1512926f);
    LimitedPair(gain[i], sum[i], diff[i], l[i], r[i]);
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
[[gnu::always_inline]] inline void VectorBels(const float* midPower, const float* sidePower, float* midLog,
                                              float* sideLog, float* excess, int n)
{
  using Float = FloatVector<kLanes>;
  for (int i = 0; i < n; i += kLanes)
  {
    const int count = n - i;
    const Float mid = VectorLog<kLanes>(Load<kLanes>(midPower + i, count)) * 0.43429f;
    const Float side = VectorLog<kLanes>(Load<kLanes>(sidePower + i, count)) * 0.43429f;
    Store(midLog + i, count, mid);
    Store(sideLog + i, count, side);
    Store(excess + i, count, mid < side ? mid - side : Float{});
  }
}

template <int kLanes>
[[gnu::always_inline]] inline void VectorLimit(const float* level, const float* sum, const float* diff, float* gain,
                                               float* l, float* r, int n)
{
  using Float = FloatVector<kLanes>;
  for (int i = 0; i < n; i += kLanes)
  {
    const int count = n - i;
    // g^0.67 and g^-0.33 as exponentials of the level, as g itself is.
    const Float lnGain = Load<kLanes>(level + i, count) * 1.1512926f;
    const Float g = VectorExp<kLanes>(lnGain);
    const Float sideFactor = VectorExp<kLanes>(lnGain * 0.67f);
    const Float midFactor = VectorExp<kLanes>(lnGain * -0.33f);
    const Float s = Load<kLanes>(sum + i, count);
    const Float d = Load<kLanes>(diff + i, count);
    const auto linear = g <= 0.1f;
    const Float limitedDiff = linear ? d * (g * 2.137962f) : d * sideFactor;
    const Float limitedSum = linear ? s * 2.137962f : s * midFactor;
    Store(gain + i, count, g);
    Store(l + i, count, (limitedSum + limitedDiff) * 0.5f);
    Store(r + i, count, (limitedSum - limitedDiff) * 0.5f);
  }
}

// x86-64's baseline: SSE2.
void BelsSSE2(const float* midPower, const float* sidePower, float* midLog, float* sideLog, float* excess, int n,
              unsigned)
{
  VectorBels<4>(midPower, sidePower, midLog, sideLog, excess, n);
}

void LimitSSE2(const float* level, const float* sum, const float* diff, float* gain, float* l, float* r, int n,
               unsigned)
{
  VectorLimit<4>(level, sum, diff, gain, l, r, n);
}

// The processor's features may be asked before the runtime library's own initialisation has run.
bool RunsAVX2()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

[[gnu::target("avx2")]] void BelsAVX2(const float* midPower, const float* sidePower, float* midLog, float* sideLog,
                                      float* excess, int n, unsigned)
{
  VectorBels<8>(midPower, sidePower, midLog, sideLog, excess, n);
}

[[gnu::target("avx2")]] void LimitAVX2(const float* level, const float* sum, const float* diff, float* gain, float* l,
                                       float* r, int n, unsigned)
{
  VectorLimit<8>(level, sum, diff, gain, l, r, n);
}

bool RunsAVX512()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

[[gnu::target("avx512f")]] void BelsAVX512(const float* midPower, const float* sidePower, float* midLog,
                                           float* sideLog, float* excess, int n, unsigned)
{
  VectorBels<16>(midPower, sidePower, midLog, sideLog, excess, n);
}

[[gnu::target("avx512f")]] void LimitAVX512(const float* level, const float* sum, const float* diff, float* gain,
                                            float* l, float* r, int n, unsigned)
{
  VectorLimit<16>(level, sum, diff, gain, l, r, n);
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
