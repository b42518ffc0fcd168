// Reset and activation: the sample rate's coefficients and a clean processing state; and the state
// that a bad moment has left non-finite, cleared as a reset clears it.

#include "Quenvara.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace {

/** Every float of a record or an array of floats is finite. */
template <typename Floats>
bool AllFinite(const Floats& floats)
{
  static_assert(sizeof(Floats) % sizeof(float) == 0);
  const auto values = std::bit_cast<std::array<float, sizeof(Floats) / sizeof(float)>>(floats);
  return std::all_of(values.begin(), values.end(), [](float x) { return std::isfinite(x); });
}

} // namespace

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
  ClearState();
  UseCurrentSettings();
}

void Quenvara::ClearState()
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
  std::fill_n(mBandMinGain, kMaxBands, 1.f);
  mMHFilter->SetHistory({});
  mLMFilter->SetHistory({});
  mBassMonoState[0] = mBassMonoState[1] = 0.f;
}

bool Quenvara::StateIsFinite() const
{
  return AllFinite(mLMFilter->GetHistory()) && AllFinite(mMHFilter->GetHistory()) && AllFinite(mBassMonoState) &&
         AllFinite(mDetector) && AllFinite(mReleaseFollower) && AllFinite(mLimiterGain) && AllFinite(mMidLog) &&
         AllFinite(mSideLog) && AllFinite(mMidPower) && AllFinite(mSidePower) && AllFinite(mBandMinGain) &&
         std::isfinite(mOutMidPower) && std::isfinite(mOutSidePower);
}

// Checked once a block: a NaN or an infinity anywhere in the state would otherwise stay there, and
// silence the track, until the host resets the plug-in.
void Quenvara::ClearNonFiniteState()
{
  if (!StateIsFinite())
    ClearState();
}
