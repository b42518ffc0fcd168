// The band step: one band's width, and its width limiter, which holds the band's averaged side power
// at or below its mid power.

#include "Quenvara.h"

#include <algorithm>
#include <cmath>

Quenvara::StereoPair Quenvara::BandStep(int b, StereoPair in)
{
  // Width as a side and a mid gain, and the pair formed again.
  const float side = (in.l - in.r) * mSideGain[b];
  const float mid = (in.l + in.r) * mMidGain[b];
  const float nL = (mid + side) * 0.5f;
  const float nR = (mid - side) * 0.5f;
  const float sum = nL + nR;
  const float diff = nL - nR;

  // Averaged mid and side power in bels; the floors keep the logarithms finite.
  mMidPower[b] = mMidPower[b] + (sum * sum - mMidPower[b]) * mBandAvgCoef;
  mSidePower[b] = mSidePower[b] + (diff * diff - mSidePower[b]) * mBandAvgCoef;
  mMidPower[b] = std::max(mMidPower[b], 1e-12f);
  mSidePower[b] = std::max(mSidePower[b], 1e-12f);
  mMidLog[b] = std::log(mMidPower[b]) * 0.43429f;
  mSideLog[b] = std::log(mSidePower[b]) * 0.43429f;

  // How far the side lies above the mid (never positive): a growing excess is taken at once, a
  // shrinking one followed slowly.
  const float excess = mMidLog[b] < mSideLog[b] ? mMidLog[b] - mSideLog[b] : 0.f;
  float& detector = mDetector[b];
  detector = detector >= excess ? excess : detector + (excess - detector) * mDetCoef;

  // The follower moves towards more limiting four times faster than away from it.
  float& follower = mReleaseFollower[b];
  const float releaseCoef = mReleaseCoef[b];
  follower = follower + (detector - follower) * (follower > detector ? 4.f * releaseCoef : releaseCoef);

  // The amplitude ratio of the power ratio in bels: 10^(min / 2).
  const float g = std::exp(std::min(detector, follower) * 1.1512926f);
  mLimiterGain[b] = g;

  // The detector and follower run with the limiter out, so switching it in needs no settling.
  StereoPair out;
  float gainUsed;
  if (mLimiterOut[b])
  {
    mLimiterGain[b] = 1.f;
    out = {nL, nR};
    gainUsed = 1.f;
  }
  else
  {
    out = LimitedPair(g, sum, diff);
    gainUsed = g;
  }
  mBandMinGain[b] = std::min(mBandMinGain[b], gainUsed);
  return out;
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
