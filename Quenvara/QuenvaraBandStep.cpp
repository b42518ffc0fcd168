// The band step: each band's width, and its width limiter, which holds the band's averaged side power
// at or below its mid power.
//
// The step runs over a run of frames for all active bands at once, part by part. A frame's step is
// one long chain of maths functions (logarithms, then an exponential, then powers), while from frame
// to frame only a few additions and multiplications carry over, and the bands are independent of
// one another. Taken part by part, the recurrences run on their own and the maths functions of many
// frames and bands side by side. Each frame's arithmetic, and its order, are those of the step.

#include "Quenvara.h"

#include <algorithm>
#include <cmath>

void Quenvara::BandSteps(Run& run)
{
  const int nFrames = run.nFrames, numBands = run.numBands;
  float nL[kMaxBands][kRunFrames], nR[kMaxBands][kRunFrames];
  float sum[kMaxBands][kRunFrames], diff[kMaxBands][kRunFrames];
  float midPower[kMaxBands][kRunFrames], sidePower[kMaxBands][kRunFrames];
  float excess[kMaxBands][kRunFrames], g[kMaxBands][kRunFrames];

  // Width as a side and a mid gain, the pair formed again, and the averaged mid and side power,
  // floored so that the logarithms stay finite.
  for (int i = 0; i < nFrames; i++)
    for (int b = 0; b < numBands; b++)
    {
      const StereoPair in = run.band[b][i];
      const float side = (in.l - in.r) * mSideGain[b];
      const float mid = (in.l + in.r) * mMidGain[b];
      nL[b][i] = (mid + side) * 0.5f;
      nR[b][i] = (mid - side) * 0.5f;
      sum[b][i] = nL[b][i] + nR[b][i];
      diff[b][i] = nL[b][i] - nR[b][i];
      mMidPower[b] = mMidPower[b] + (sum[b][i] * sum[b][i] - mMidPower[b]) * mBandAvgCoef;
      mSidePower[b] = mSidePower[b] + (diff[b][i] * diff[b][i] - mSidePower[b]) * mBandAvgCoef;
      mMidPower[b] = midPower[b][i] = std::max(mMidPower[b], 1e-12f);
      mSidePower[b] = sidePower[b][i] = std::max(mSidePower[b], 1e-12f);
    }

  // The powers in bels, and how far the side lies above the mid (never positive).
  for (int b = 0; b < numBands; b++)
    for (int i = 0; i < nFrames; i++)
    {
      mMidLog[b] = std::log(midPower[b][i]) * 0.43429f;
      mSideLog[b] = std::log(sidePower[b][i]) * 0.43429f;
      const float above = mMidLog[b] - mSideLog[b];
      excess[b][i] = mMidLog[b] < mSideLog[b] ? above : 0.f;
    }

  // The detector takes a growing excess at once and follows a shrinking one slowly; the follower
  // moves towards more limiting four times faster than away from it. The limiter's level is the
  // lower of the two.
  for (int i = 0; i < nFrames; i++)
    for (int b = 0; b < numBands; b++)
    {
      const float x = excess[b][i];
      float& detector = mDetector[b];
      const float recovering = detector + (x - detector) * mDetCoef;
      detector = detector >= x ? x : recovering;
      float& follower = mReleaseFollower[b];
      const float upCoef = mReleaseCoef[b];
      const float downCoef = 4.f * upCoef;
      follower = follower + (detector - follower) * (follower > detector ? downCoef : upCoef);
      g[b][i] = std::min(detector, follower);
    }

  // The gain: the amplitude ratio of the level in bels, 10^(level / 2).
  for (int b = 0; b < numBands; b++)
    for (int i = 0; i < nFrames; i++)
      g[b][i] = std::exp(g[b][i] * 1.1512926f);

  // The limiter, or the pair as it is while the limiter is out; the detector and follower ran
  // either way, so switching the limiter in needs no settling. Then the block's smallest gain.
  for (int b = 0; b < numBands; b++)
    for (int i = 0; i < nFrames; i++)
    {
      float gainUsed;
      if (mLimiterOut[b])
      {
        mLimiterGain[b] = 1.f;
        run.band[b][i] = {nL[b][i], nR[b][i]};
        gainUsed = 1.f;
      }
      else
      {
        mLimiterGain[b] = g[b][i];
        run.band[b][i] = LimitedPair(g[b][i], sum[b][i], diff[b][i]);
        gainUsed = g[b][i];
      }
      mBandMinGain[b] = std::min(mBandMinGain[b], gainUsed);
    }
}

Quenvara::StereoPair Quenvara::LimitedPair(float g, float sum, float diff)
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
  return {(limitedSum + limitedDiff) * 0.5f, (limitedSum - limitedDiff) * 0.5f};
}
