// Parameter handling: every change derives what the audio path reads, keeps dependent parameters
// consistent (band count, crossover spacing, band linking) by editing them as the editor would, and
// ends by bringing every control up to date. All derivations are in single precision, in this order.
// The framework runs one change at a time, whatever thread it arrives on (the parameter lock), so
// the rules between parameters and the linking guard see no other thread's change half made. The
// crossover filters are designed by the audio thread from mLMXovr and mMHXovr (QuenvaraSettings.cpp).

#include "Quenvara.h"

#include <cmath>

namespace {

float DBToAmp(float dB)
{
  return powf(10.f, dB / 20.f);
}

} // namespace

void Quenvara::OnParamChange(int paramIdx)
{
  switch (paramIdx)
  {
    case kBands: OnBandsChange(); break;
    case kBandLink: mBandLinkActive = mEditorBuilt ? static_cast<int>(Value(kBandLink)) : 0; break;
    case kLMXovr: OnLowMidXoverChange(); break;
    case kMHXovr: OnMidHighXoverChange(); break;
    case kLWidth:
    case kMWidth:
    case kHWidth:
      OnWidthChange(paramIdx - kLWidth);
      LinkBands(kLWidth, paramIdx - kLWidth);
      break;
    case kLLimiter:
    case kMLimiter:
    case kHLimiter:
      mLimiterOut[paramIdx - kLLimiter] = Value(paramIdx) != 0.;
      LinkBands(kLLimiter, paramIdx - kLLimiter);
      break;
    case kLRelease:
    case kMRelease:
    case kHRelease:
      OnReleaseChange(paramIdx - kLRelease);
      LinkBands(kLRelease, paramIdx - kLRelease);
      break;
    case kLSolo:
    case kMSolo:
    case kHSolo: mSolo[paramIdx - kLSolo] = Value(paramIdx) != 0.; break;
    case kLTrim:
    case kMTrim:
    case kHTrim:
    {
      const float d = static_cast<float>(Value(paramIdx));
      mTrimDB[paramIdx - kLTrim] = d;
      mTrimGain[paramIdx - kLTrim] = DBToAmp(d);
      break;
    }
    case kBypass: mBypass = Value(kBypass) != 0.; break;
    case kBMono: OnBassMonoFreqChange(); break;
    case kBassMono: mBassMonoOff = Value(kBassMono) != 0.; break;
    case kOutput: mMonoOut = Value(kOutput) != 0.; break;
    case kIOTrim:
    {
      const float d = static_cast<float>(Value(kIOTrim));
      mIOTrimDB = d;
      mIOTrimGain = DBToAmp(d);
      break;
    }
    default: break;
  }
  RefreshControls();
}

/** Changes another parameter exactly as an editor edit would: the host is told and its case runs. */
void Quenvara::Push(int paramIdx, double value)
{
  SendParameterValueFromUI(paramIdx, GetParam(paramIdx)->ToNormalized(value));
}

void Quenvara::OnBandsChange()
{
  mBandsIndex = static_cast<int>(Value(kBands));
  const int n = 3 - mBandsIndex;
  if (n == mNumBands)
    return;
  mNumBands = n;

  if (n == 1)
  {
    // With one band the high solo and linking would act on bands that no longer exist.
    if (Value(kHSolo) != 0.)
      Push(kHSolo, 0.);
    if (Value(kBandLink) != 0.)
      Push(kBandLink, 0.);
  }
  if (mNumBands == 3)
    OnParamChange(kLMXovr); // the crossover spacing rule applies again
}

// With three bands the mid/high crossover stays at least an octave above the low/mid one: the
// crossover being changed keeps its value and the other is pushed. A pushed value comes back through
// its normalised form, so the exchange may go round once more; it stops as soon as the rule holds in
// single precision or the parameter already has the value.
void Quenvara::OnLowMidXoverChange()
{
  const float f = static_cast<float>(Value(kLMXovr));
  mLMXovr = f;

  const float octaveUp = f + f;
  if (mNumBands == 3 && octaveUp > static_cast<float>(Value(kMHXovr)))
  {
    mMHXovr = octaveUp;
    if (Value(kMHXovr) != octaveUp)
      Push(kMHXovr, octaveUp);
  }
}

void Quenvara::OnMidHighXoverChange()
{
  const float m = static_cast<float>(Value(kMHXovr));
  mMHXovr = m;

  const float octaveDown = m * 0.5f;
  if (mNumBands == 3 && mLMXovr > octaveDown && Value(kLMXovr) != octaveDown)
    Push(kLMXovr, octaveDown);
}

void Quenvara::OnWidthChange(int band)
{
  const float w = static_cast<float>(Value(kLWidth + band));
  const float q = w / 100.f;
  mWidth[band] = w;
  mWidthFraction[band] = q;
  mSideGain[band] = powf(q, 0.74745f);
  mMidGain[band] = powf(1.1885f, 1.f - q);
}

void Quenvara::OnReleaseChange(int band)
{
  const float r = static_cast<float>(Value(kLRelease + band));
  mRelease[band] = r;
  mReleaseCoef[band] = ReleaseCoef(r);
}

void Quenvara::OnBassMonoFreqChange()
{
  mBassMonoFreq = static_cast<float>(Value(kBMono));
  DeriveBassMonoCoef();
}

float Quenvara::ReleaseCoef(float release) const
{
  return exp2f((release - 0.5f) * 4.f) * (mRateRatio * 1e-4f);
}

void Quenvara::DeriveBassMonoCoef()
{
  const float a = expf(mBassMonoFreq * -6.28318f / mSampleRate);
  mBassMonoCoef = a;
  mBassMonoWeight = 1.f - a;
}

// Ganged bands: a width, limiter or release change of one active band is copied to the others.
// The guard drops to 0 while copying, so the copies' own cases copy nothing further.
void Quenvara::LinkBands(int firstParamOfKind, int band)
{
  if (mBandLinkActive != 1 || (band == kHighBand && mNumBands != 3))
    return;
  mBandLinkActive = 0;

  const int changedIdx = firstParamOfKind + band;
  const int firstTarget = band == kHighBand ? kMidBand : kHighBand;
  const int secondTarget = band == kLowBand ? kMidBand : kLowBand;
  if (mNumBands == 3)
    CopyToLinkedBand(changedIdx, firstParamOfKind + firstTarget);
  if (mNumBands != 1)
    CopyToLinkedBand(changedIdx, firstParamOfKind + secondTarget);

  mBandLinkActive = 1;
}

void Quenvara::CopyToLinkedBand(int changedIdx, int targetIdx)
{
  if (changedIdx >= kLLimiter && changedIdx <= kHLimiter)
  {
    const double item = mLimiterOut[changedIdx - kLLimiter] ? 1. : 0.;
    if (Value(targetIdx) != item)
      Push(targetIdx, item);
    return;
  }
  // Widths and releases: the target has the same range and shape, so the normalised value carries over.
  const double normalized = GetParam(changedIdx)->GetNormalized();
  if (GetParam(targetIdx)->GetNormalized() != normalized)
    SendParameterValueFromUI(targetIdx, normalized);
}

void Quenvara::RefreshControls()
{
  for (int i = 0; i < kNumParams; i++)
    SendParameterValueFromDelegate(i, GetParam(i)->GetNormalized(), true);
}
