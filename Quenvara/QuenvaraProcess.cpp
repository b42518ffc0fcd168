// The audio path: bass mono, the band split, the band steps, the mix and the output meter, sample by
// sample in single precision; at the end of each block the correlation and the meter hand-off.

#include "Quenvara.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

namespace {

constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x40;

void SetMXCSRBit(unsigned bit) { _mm_setcsr(_mm_getcsr() | bit); }
void ClearMXCSRBit(unsigned bit) { _mm_setcsr(_mm_getcsr() & ~bit); }

// Far above any audio (+180 dBFS), far below where the band powers would overflow.
constexpr double kMaxInput = 1e9;

/** A host sample in single precision. One that is not finite, or beyond any audio, is read as
 *  silence, so that no filter, bass-mono or detector state can turn non-finite. */
float Screened(double sample)
{
  return std::fabs(sample) <= kMaxInput ? static_cast<float>(sample) : 0.f;
}

} // namespace

void Quenvara::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  SetMXCSRBit(kFlushToZero);
  SetMXCSRBit(kDenormalsAreZero);
  mInL = inputs[0];
  mInR = inputs[1];
  mOutL = outputs[0];
  mOutR = outputs[1];
  std::fill_n(mBandMinGain, kMaxBands, 1.f);
  TakeSettings();

  // In runs of frames: each part of the path (split, band steps, mix) takes the whole run before the
  // next starts, so that the maths functions of neighbouring frames overlap in the processor. The
  // parts feed each other only forwards, so every sample comes out exactly as if it had gone
  // through alone.
  for (int done = 0; done < nFrames; done += kRunFrames)
  {
    Run run;
    run.nFrames = std::min(kRunFrames, nFrames - done);
    run.numBands = mSettings.numBands;
    SplitRun(run);
    BandSteps(run);
    MixRun(run);
  }

  EndBlock();
  ClearMXCSRBit(kFlushToZero);
  ClearMXCSRBit(kDenormalsAreZero);
}

void Quenvara::SplitRun(Run& run)
{
  // The recurrences' states, and the coefficients, stay in locals for the run.
  float bassMono[2] = {mBassMonoState[0], mBassMonoState[1]};
  Crossovers crossovers{mLMFilter->GetCoefficients(), mMHFilter->GetCoefficients(), mLMFilter->GetHistory(),
                        mMHFilter->GetHistory()};
  for (int i = 0; i < run.nFrames; i++)
  {
    const StereoPair dry = ReadInput(i);
    const StereoPair work = BassMono(dry, bassMono);
    const Crossover split = SplitBands(work, crossovers);
    // One band takes the whole signal; two bands split it at the low/mid crossover only.
    const StereoPair low = run.numBands == 1 ? work : split.low;
    const StereoPair mid = run.numBands == 2 ? split.upper : split.mid;
    float* l = run.bandL + i * kBandLanes;
    float* r = run.bandR + i * kBandLanes;
    run.dry[i] = dry;
    l[kLowBand] = low.l, l[kMidBand] = mid.l, l[kHighBand] = split.high.l, l[kMaxBands] = 0.f;
    r[kLowBand] = low.r, r[kMidBand] = mid.r, r[kHighBand] = split.high.r, r[kMaxBands] = 0.f;
  }
  mInL += run.nFrames, mInR += run.nFrames;
  mBassMonoState[0] = bassMono[0];
  mBassMonoState[1] = bassMono[1];
  mLMFilter->SetHistory(crossovers.lmHistory);
  mMHFilter->SetHistory(crossovers.mhHistory);
}

void Quenvara::MixRun(const Run& run)
{
  const bool bypass = mSettings.bypass;
  const MixSettings mix = ReadMixSettings(run.numBands);
  float midPower = mOutMidPower, sidePower = mOutSidePower;
  for (int i = 0; i < run.nFrames; i++)
  {
    // Bypass acts in the mix alone: the states follow the signal, the meter measures the input.
    const StereoPair out = bypass ? run.dry[i] : Mix(run, i, mix);
    WriteOutput(i, out);
    MeasureOutput(out, midPower, sidePower);
  }
  mOutL += run.nFrames, mOutR += run.nFrames;
  mOutMidPower = midPower;
  mOutSidePower = sidePower;
}

inline Quenvara::StereoPair Quenvara::ReadInput(int i) const
{
  return {Screened(mInL[i]), Screened(mInR[i])};
}

inline Quenvara::StereoPair Quenvara::BassMono(StereoPair in, float (&state)[2]) const
{
  // Digital silence empties the lowpass rather than letting it ring out on its own.
  if (std::fabs(in.l) < 1e-6f && std::fabs(in.r) < 1e-6f)
  {
    state[0] = state[1] = 0.f;
    return in;
  }
  const float weight = mSettings.bassMonoWeight;
  const float coef = mSettings.bassMonoCoef;
  state[0] = weight * in.l + coef * state[0];
  state[1] = coef * state[1] + weight * in.r;
  if (mSettings.bassMonoOff)
    return in;
  // Below the bass-mono frequency both channels carry the average of the two.
  const float sL = state[0];
  const float sR = state[1];
  return {in.l + (sR - sL) * 0.5f, in.r + (sL - sR) * 0.5f};
}

inline Quenvara::Crossover Quenvara::SplitBands(StereoPair work, Crossovers& crossovers)
{
  // Subtractive: each band is what the filter left over, so the bands always add up to the input.
  Crossover split;
  LowpassFilter2::Process2(crossovers.lm, crossovers.lmHistory, work.l, work.r, split.low.l, split.low.r);
  split.upper = {work.l - split.low.l, work.r - split.low.r};
  HighpassFilter2::Process2(crossovers.mh, crossovers.mhHistory, split.upper.l, split.upper.r, split.high.l,
                            split.high.r);
  split.mid = {split.upper.l - split.high.l, split.upper.r - split.high.r};
  return split;
}

Quenvara::MixSettings Quenvara::ReadMixSettings(int numBands) const
{
  // Only the solos of active bands count; with none set every band plays.
  MixSettings mix{};
  bool anySolo = false;
  for (int b = 0; b < numBands; b++)
    anySolo |= mix.heard[b] = mSettings.solo[b];
  for (int b = 0; b < numBands; b++)
  {
    mix.heard[b] = !anySolo || mix.heard[b];
    mix.trim[b] = mSettings.trimGain[b];
  }
  mix.monoOut = mSettings.monoOut;
  mix.ioTrim = mSettings.ioTrimGain;
  return mix;
}

inline Quenvara::StereoPair Quenvara::Mix(const Run& run, int i, const MixSettings& mix)
{
  // Added from the top band down.
  StereoPair sum{};
  bool first = true;
  for (int b = kMaxBands - 1; b >= 0; b--)
  {
    if (!mix.heard[b])
      continue;
    const float trim = mix.trim[b];
    const int at = i * kBandLanes + b;
    const StereoPair trimmed{run.bandL[at] * trim, run.bandR[at] * trim};
    sum = first ? trimmed : StereoPair{sum.l + trimmed.l, sum.r + trimmed.r};
    first = false;
  }

  if (mix.monoOut)
  {
    const float mono = (sum.l + sum.r) * 0.5f;
    sum = {mono, mono};
  }
  return {sum.l * mix.ioTrim, sum.r * mix.ioTrim};
}

inline void Quenvara::WriteOutput(int i, StereoPair out) const
{
  mOutL[i] = out.l;
  mOutR[i] = out.r;
}

inline void Quenvara::MeasureOutput(StereoPair out, float& midPower, float& sidePower) const
{
  const float mid = out.l + out.r;
  const float side = out.l - out.r;
  midPower = midPower + (mid * mid - midPower) * mDetCoef;
  sidePower = sidePower + (side * side - sidePower) * mDetCoef;
  midPower = std::max(midPower, 1e-12f);
  sidePower = std::max(sidePower, 1e-12f);
}

void Quenvara::EndBlock()
{
  ClearNonFiniteState();
  const float mid = std::sqrt(mOutMidPower);
  const float side = std::sqrt(mOutSidePower);
  // 1 without side, 0 with side and mid equal, -1 without mid. Both averages are 0 only when no
  // frame has run since a reset, which reads as the silence it is.
  if (mid >= side)
    mCorrelation = mid > 0.f ? 1.f - side / mid : 0.f;
  else
    mCorrelation = mid / side - 1.f;

  MeterValues meters;
  std::copy_n(mBandMinGain, kMaxBands, meters.bandMinGain);
  meters.correlation = mCorrelation;
  mMeters.Store(meters);
  mMetersReady.store(true, std::memory_order_release);
}

bool Quenvara::TakeMeters(MeterValues& values)
{
  if (!mMetersReady.exchange(false, std::memory_order_acquire))
    return false;
  values = mMeters.Load();
  return true;
}
