/*
 * Builds the shared inputs and driver for the engine tests. MakeSignal gives seeded stereo noise
 * in four shapes. MakeProgram renders a synthetic mix with the Mix class, then adds anti-phase,
 * fade and silence sections and normalises it to peak 1. AudioPlug sets up the plug-in class the
 * way a host would, and Process hands a whole buffer to ProcessBlock as one block.
 */
#include "AudioPlug.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

// Three draws are taken for every frame whatever the kind, so one seed always walks the same
// random sequence. Wide shares c with opposite signs: side (a − b + 2c)/2 has three times the
// power of mid (a + b)/2.
StereoBuffer MakeSignal(Signal kind, int nFrames, unsigned seed)
{
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-0.3, 0.3);
  StereoBuffer s(nFrames);
  for (int i = 0; i < nFrames; i++)
  {
    const double a = noise(random), b = noise(random), c = noise(random);
    switch (kind)
    {
      case Signal::Wide: s.l[i] = a + c; s.r[i] = b - c; break;
      case Signal::Mono: s.l[i] = s.r[i] = a; break;
      case Signal::Opposite: s.l[i] = a; s.r[i] = -a; break;
      case Signal::LeftOnly: s.l[i] = a; s.r[i] = 0.; break;
    }
  }
  return s;
}

namespace {

/** The mix, one sample at a time, at time t in seconds. */
class Mix
{
public:
  // The fixed seed makes the hats the same on every run.
  Mix() : mRandom(5), mNoise(-1., 1.) {}

  void Next(double t, double& l, double& r)
  {
    using std::numbers::pi;
    // A kick every half second, falling from 120 to 50 Hz.
    const double sinceKick = std::fmod(t, 0.5);
    // The phase is the running integral of the frequency 50 + 70·e^(−30s). That frequency is 120
    // Hz at each kick's start and falls toward 50 Hz.
    const double kickPhase = 2 * pi * (50 * sinceKick + 70 * (1 - std::exp(-sinceKick * 30)) / 30);
    const double kick = 0.8 * std::exp(-sinceKick * 12) * std::sin(kickPhase);
    // A 55 Hz bass, slightly out of phase between the sides.
    auto bass = [&](double shift) {
      const double w = 2 * pi * 55 * t + shift;
      // A fundamental with its second and third harmonics at half and quarter level. The right
      // side calls this with a 0.2 rad shift.
      return 0.4 * (std::sin(w) + 0.5 * std::sin(2 * w) + 0.25 * std::sin(3 * w));
    };
    l = kick + bass(0);
    r = kick + bass(0.2);
    // A chord whose partials turn between the sides.
    const double partials[] = {220, 277.2, 329.6, 440, 659.3, 880, 1318.5};
    for (int k = 0; k < 7; k++)
    {
      // Each partial is offset by k so they turn at different times at 0.3 Hz. Left gets +spread
      // and right −spread, so the sides differ by up to 1.6 rad.
      const double spread = 0.8 * std::sin(2 * pi * 0.3 * t + k);
      l += 0.1 * std::sin(2 * pi * partials[k] * t + spread);
      r += 0.1 * std::sin(2 * pi * partials[k] * t - spread);
    }
    // Hats every eighth of a second: differenced noise, independent on each side.
    const double hat = 0.3 * std::exp(-std::fmod(t, 0.125) * 60);
    const double nl = mNoise(mRandom), nr = mNoise(mRandom);
    // Differencing successive draws tilts the noise toward the highs. Separate draws per side keep
    // the hats uncorrelated.
    l += hat * (nl - mLastNoise[0]);
    r += hat * (nr - mLastNoise[1]);
    // Next carries this state between calls, so it must be called once per frame, in frame order.
    mLastNoise[0] = nl, mLastNoise[1] = nr;
  }

private:
  std::mt19937 mRandom;
  std::uniform_real_distribution<double> mNoise;
  double mLastNoise[2] = {0., 0.};
};

} // namespace

StereoBuffer MakeProgram(double sampleRate, double seconds)
{
  // Truncates: 44100 Hz × 1.5 s gives 66150 frames.
  const int nFrames = static_cast<int>(sampleRate * seconds);
  StereoBuffer s(nFrames);
  Mix mix;
  double peak = 0.;
  for (int i = 0; i < nFrames; i++)
  {
    // part is the fraction of the program elapsed. At 1.5 s the anti-phase section runs from 0.675
    // s to 0.9 s.
    const double t = i / sampleRate, part = t / seconds;
    double l, r;
    mix.Next(t, l, r);
    if (part >= 0.45 && part < 0.6) // anti-phase
      r = -l;
    else if (part >= 0.6 && part < 0.72) // fading to 1e-7
      l *= std::pow(1e-7, (part - 0.6) / 0.12), r *= std::pow(1e-7, (part - 0.6) / 0.12);
    else if (part >= 0.72 && part < 0.8) // silence
      l = r = 0.;
    s.l[i] = l, s.r[i] = r;
    peak = std::max({peak, std::fabs(l), std::fabs(r)});
  }
  // Dividing by the largest absolute sample over both sides makes the peak exactly 1.
  for (int i = 0; i < nFrames; i++)
    s.l[i] /= peak, s.r[i] /= peak;
  return s;
}

AudioPlug::AudioPlug(Settings settings, double sampleRate)
: Quenvara(iplug::InstanceInfo{})
{
  // The first parameter pass runs before any settings, and OnReset comes last, after the rate is
  // known.
  OnParamReset(iplug::kReset);
  Set(settings);
  SetSampleRate(sampleRate);
  OnReset();
}

void AudioPlug::Set(Settings settings)
{
  for (auto [idx, value] : settings)
  {
    // Each setting is applied and announced separately, in list order, as the framework does for
    // one change.
    GetParam(idx)->Set(value);
    OnParamChange(idx);
  }
}

StereoBuffer AudioPlug::Process(const StereoBuffer& in)
{
  StereoBuffer out(in.Frames());
  // ProcessBlock takes non-const channel pointers, so the input's const is cast away.
  double* inputs[] = {const_cast<double*>(in.l.data()), const_cast<double*>(in.r.data())};
  double* outputs[] = {out.l.data(), out.r.data()};
  ProcessBlock(inputs, outputs, in.Frames());
  return out;
}
