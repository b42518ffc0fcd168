// The band step: each band's width, and its width limiter, which holds the band's averaged side power
// at or below its mid power.
//
// The active bands take each part of the step together. Every band's step is one long chain of
// maths functions (logarithms, then an exponential, then powers) while the bands are independent of
// one another; taken part by part, the processor works on the bands' functions side by side. Each
// band's arithmetic and its order are exactly those of the step taken band by band.

#include "Quenvara.h"

#include <algorithm>
#include <cmath>

void Quenvara::BandSteps(const StereoPair* in, StereoPair* out, int numBands)
{
  float nL[kMaxBands], nR[kMaxBands], sum[kMaxBands], diff[kMaxBands], g[kMaxBands];

  // Width as a side and a mid gain, the pair formed again, and the band's averaged mid and side
  // power, floored so that the logarithms stay finite.
  for (int b = 0; b < numBands; b++)
  {
    const float side = (in[b].l - in[b].r) * mSideGain[b];
    const float mid = (in[b].l + in[b].r) * mMidGain[b];
    nL[b] = (mid + side) * 0.5f;
    nR[b] = (mid - side) * 0.5f;
    sum[b] = nL[b] + nR[b];
    diff[b] = nL[b] - nR[b];
    mMidPower[b] = mMidPower[b] + (sum[b] * sum[b] - mMidPower[b]) * mBandAvgCoef;
    mSidePower[b] = mSidePower[b] + (diff[b] * diff[b] - mSidePower[b]) * mBandAvgCoef;
    mMidPower[b] = std::max(mMidPower[b], 1e-12f);
    mSidePower[b] = std::max(mSidePower[b], 1e-12f);
  }

  // The powers in bels.
  for (int b = 0; b < numBands; b++)
  {
    mMidLog[b] = std::log(mMidPower[b]) * 0.43429f;
    mSideLog[b] = std::log(mSidePower[b]) * 0.43429f;
  }

  // How far the side lies above the mid (never positive): the detector takes a growing excess at
  // once and follows a shrinking one slowly; the follower moves towards more limiting four times
  // faster than away from it. The gain is the amplitude ratio of the lower of the two: 10^(min / 2).
  for (int b = 0; b < numBands; b++)
  {
    const float excess = mMidLog[b] < mSideLog[b] ? mMidLog[b] - mSideLog[b] : 0.f;
    float& detector = mDetector[b];
    detector = detector >= excess ? excess : detector + (excess - detector) * mDetCoef;
    float& follower = mReleaseFollower[b];
    const float releaseCoef = mReleaseCoef[b];
    follower = follower + (detector - follower) * (follower > detector ? 4.f * releaseCoef : releaseCoef);
    g[b] = std::exp(std::min(detector, follower) * 1.1512926f);
    mLimiterGain[b] = g[b];
  }

  // The limiter, or the pair as it is while the limiter is out; the detector and follower ran
  // either way, so switching the limiter in needs no settling. Then the block's smallest gain.
  for (int b = 0; b < numBands; b++)
  {
    float gainUsed;
    if (mLimiterOut[b])
    {
      mLimiterGain[b] = 1.f;
      out[b] = {nL[b], nR[b]};
      gainUsed = 1.f;
    }
    else
    {
      out[b] = LimitedPair(g[b], sum[b], diff[b]);
      gainUsed = g[b];
    }
    mBandMinGain[b] = std::min(mBandMinGain[b], gainUsed);
  }
}

Quenvara::StereoPair Quenvara::LimitedPair(float g, float sum, float diff)
{
  // Either way the side-to-mid ratio falls by g; 2.137962 is 0.1^-0.33, where the two meet.
  float limitedSum, limitedDiff;
  if (g > 0.1f)
  {
    limitedDiff = diff * std::pow(g, 0.67f);
    limitedSum = sum * std::pow(g, -0.33f);
  }
  else
  {
    limitedDiff = diff * (g * 2.137962f);
    limitedSum = sum * 2.137962f;
  }
  return {(limitedSum + limitedDiff) * 0.5f, (limitedSum - limitedDiff) * 0.5f};
}
