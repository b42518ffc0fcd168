// What a block reads of the parameters: taken whole at its start, and the crossover designs that
// follow from it. Parameter changes may run on any thread while blocks run; the block takes its
// settings under the parameter lock, which the audio thread only tries, so it never waits and
// never sees a change half made.

#include "Quenvara.h"

Quenvara::BlockSettings Quenvara::ReadSettings() const
{
  BlockSettings s;
  s.numBands = mNumBands;
  for (int b = 0; b < kMaxBands; b++)
  {
    s.sideGain[b] = mSideGain[b];
    s.midGain[b] = mMidGain[b];
    s.releaseCoef[b] = mReleaseCoef[b];
    s.trimGain[b] = mTrimGain[b];
    s.limiterOut[b] = mLimiterOut[b];
    s.solo[b] = mSolo[b];
  }
  s.bypass = mBypass;
  s.bassMonoOff = mBassMonoOff;
  s.monoOut = mMonoOut;
  s.bassMonoCoef = mBassMonoCoef;
  s.bassMonoWeight = mBassMonoWeight;
  s.ioTrimGain = mIOTrimGain;
  s.sampleRate = mSampleRate;
  s.lmXovr = mLMXovr;
  s.mhXovr = mMHXovr;
  return s;
}

void Quenvara::TakeSettings()
{
  iplug::ParamChangeScope changes(*this);
  if (changes.Held())
    UseCurrentSettings();
}

// A design depends on the rate and the frequency alone, so a filter is designed again only when one
// of them has changed; its history carries over.
void Quenvara::UseCurrentSettings()
{
  mSettings = ReadSettings();
  const FilterDesign lm{mSettings.sampleRate, mSettings.lmXovr}, mh{mSettings.sampleRate, mSettings.mhXovr};
  if (lm != mLMDesign)
  {
    mLMFilter->SetFilter(lm.sampleRate, kCrossoverQ, lm.freq);
    mLMDesign = lm;
  }
  if (mh != mMHDesign)
  {
    mMHFilter->SetFilter(mh.sampleRate, kCrossoverQ, mh.freq);
    mMHDesign = mh;
  }
}
