// Reset and activation: the sample rate's coefficients and a clean processing state.

#include "Quenvara.h"

#include <algorithm>

void Quenvara::OnReset()
{
  mSampleRate = static_cast<float>(GetSampleRate());
  mRateRatio = 44100.f / mSampleRate;
  mDetCoef = mRateRatio * 0.0005f;
  mBandAvgCoef = mDetCoef * 4.f;
  for (int b = 0; b < kMaxBands; b++)
    mReleaseCoef[b] = ReleaseCoef(mRelease[b]);
  DeriveBassMonoCoef();
  ClearArrays();
}

void Quenvara::OnActivate(bool active)
{
  if (active)
    ClearArrays();
}

void Quenvara::ClearArrays()
{
  mOutMidPower = mOutSidePower = 0.f;
  mCorrMeterValue = 0.5f;
  std::fill_n(mLimiterGain, kMaxBands, 1.f);
  std::fill_n(mDetector, kMaxBands, 0.f);
  std::fill_n(mReleaseFollower, kMaxBands, 0.f);
  std::fill_n(mMidLog, kMaxBands, 0.f);
  std::fill_n(mSideLog, kMaxBands, 0.f);
  std::fill_n(mMidPower, kMaxBands, 1e-12f);
  std::fill_n(mSidePower, kMaxBands, 1e-12f);
  mMHFilter->ResetFilter(mSampleRate, kCrossoverQ, mMHXovr);
  mLMFilter->ResetFilter(mSampleRate, kCrossoverQ, mLMXovr);
  mBassMonoState[0] = mBassMonoState[1] = 0.f;
}
