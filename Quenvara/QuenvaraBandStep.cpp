// The band step: each band's width, and its width limiter, which holds the band's averaged side power
// at or below its mid power.
//
// The step runs over a run of frames for all bands at once, part by part. A frame's step is one long
// chain of maths functions (logarithms, then an exponential, then powers), while from frame to frame
// only a few additions and multiplications carry over, and the bands are independent of one another.
// The recurrences run frame by frame with the bands side by side in the lanes of one vector; the
// maths functions (BandMaths) take the whole run between them. Each frame's arithmetic, and its order,
// are those of the step. Lanes of inactive bands are computed along and never stored: such a band
// keeps its state.

#include "Quenvara.h"

#include "dsp/VectorMaths.h"

#include <cstring>
#include <xmmintrin.h>

namespace {

/** A frame's bands side by side. */
using Lanes = FloatVector<kBandLanes>;
/** Set in some of the lanes. */
using Mask = IntVector<kBandLanes>;

Lanes LoadLanes(const float* values)
{
  Lanes v;
  std::memcpy(&v, values, sizeof v);
  return v;
}

void StoreLanes(float* values, Lanes v)
{
  std::memcpy(values, &v, sizeof v);
}

template <typename Member>
Lanes FromBands(const Member (&bands)[kMaxBands], float unused = 0.f)
{
  return Lanes{bands[0], bands[1], bands[2], unused};
}

/** A power average held at its floor of 1e-12: (x < 1e-12) ? 1e-12 : x, in one instruction. */
Lanes Floored(Lanes x)
{
  return _mm_max_ps(Lanes{} + 1e-12f, x);
}

/** The lanes of the active bands back into their members. */
void ToBands(float (&bands)[kMaxBands], Lanes v, Mask active)
{
  const Lanes kept = active ? v : FromBands(bands);
  for (int b = 0; b < kMaxBands; b++)
    bands[b] = kept[b];
}

void ToBands(float (&bands)[kMaxBands], const float* frame, Mask active)
{
  ToBands(bands, LoadLanes(frame), active);
}

} // namespace

void Quenvara::BandSteps(Run& run)
{
  const int n = run.nFrames * kBandLanes, last = n - kBandLanes;
  const unsigned activeLanes = (1u << run.numBands) - 1;
  const Mask active = Mask{0, 1, 2, 3} < run.numBands;
  alignas(64) float nL[kRunValues], nR[kRunValues], sum[kRunValues], diff[kRunValues];
  alignas(64) float midPower[kRunValues], sidePower[kRunValues], midLog[kRunValues], sideLog[kRunValues];
  alignas(64) float level[kRunValues], gain[kRunValues];

  // Width as a side and a mid gain, the pair formed again, and the averaged mid and side power,
  // floored so that the logarithms stay finite.
  {
    const Lanes sideGain = FromBands(mSettings.sideGain), midGain = FromBands(mSettings.midGain);
    const float avgCoef = mBandAvgCoef;
    Lanes mid = FromBands(mMidPower, 1e-12f), side = FromBands(mSidePower, 1e-12f);
    for (int at = 0; at < n; at += kBandLanes)
    {
      const Lanes l = LoadLanes(run.bandL + at), r = LoadLanes(run.bandR + at);
      const Lanes sideIn = (l - r) * sideGain;
      const Lanes midIn = (l + r) * midGain;
      const Lanes left = (midIn + sideIn) * 0.5f, right = (midIn - sideIn) * 0.5f;
      const Lanes s = left + right, d = left - right;
      mid = Floored(mid + (s * s - mid) * avgCoef);
      side = Floored(side + (d * d - side) * avgCoef);
      StoreLanes(nL + at, left);
      StoreLanes(nR + at, right);
      StoreLanes(sum + at, s);
      StoreLanes(diff + at, d);
      StoreLanes(midPower + at, mid);
      StoreLanes(sidePower + at, side);
    }
    ToBands(mMidPower, mid, active);
    ToBands(mSidePower, side, active);
  }

  // The powers in bels, and how far the side lies above the mid (never positive).
  mBandMaths->bels({midPower, sidePower, midLog, sideLog, level}, n, activeLanes);
  ToBands(mMidLog, midLog + last, active);
  ToBands(mSideLog, sideLog + last, active);

  // The detector takes a growing excess at once and follows a shrinking one slowly; the follower
  // moves towards more limiting four times faster than away from it. The limiter's level is the
  // lower of the two, in place of the excess.
  {
    const float detCoef = mDetCoef;
    const Lanes upCoef = FromBands(mSettings.releaseCoef), downCoef = 4.f * upCoef;
    Lanes detector = FromBands(mDetector), follower = FromBands(mReleaseFollower);
    for (int at = 0; at < n; at += kBandLanes)
    {
      const Lanes x = LoadLanes(level + at);
      const Lanes recovering = detector + (x - detector) * detCoef;
      detector = detector >= x ? x : recovering;
      follower = follower + (detector - follower) * (follower > detector ? downCoef : upCoef);
      StoreLanes(level + at, follower < detector ? follower : detector);
    }
    ToBands(mDetector, detector, active);
    ToBands(mReleaseFollower, follower, active);
  }

  // The limiter's gain and the limited pair, in place of the band's input; a band whose limiter is
  // out gives the pair as it is, with gain 1. The detector and follower ran either way, so switching
  // the limiter in needs no settling.
  unsigned limitedLanes = activeLanes;
  for (int b = 0; b < kMaxBands; b++)
    limitedLanes &= mSettings.limiterOut[b] ? ~(1u << b) : ~0u;
  float minGain[kBandLanes] = {mBandMinGain[0], mBandMinGain[1], mBandMinGain[2], 1.f};
  mBandMaths->limit({level, sum, diff, nL, nR, gain, run.bandL, run.bandR, minGain}, n, limitedLanes);
  ToBands(mLimiterGain, gain + last, active);
  ToBands(mBandMinGain, minGain, active);
}
