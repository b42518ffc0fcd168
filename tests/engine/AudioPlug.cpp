#include "AudioPlug.h"

#include <random>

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

AudioPlug::AudioPlug(Settings settings, double sampleRate)
: Quenvara(iplug::InstanceInfo{})
{
  OnParamReset(iplug::kReset);
  Set(settings);
  SetSampleRate(sampleRate);
  OnReset();
}

void AudioPlug::Set(Settings settings)
{
  for (auto [idx, value] : settings)
  {
    GetParam(idx)->Set(value);
    OnParamChange(idx);
  }
}

StereoBuffer AudioPlug::Process(const StereoBuffer& in)
{
  StereoBuffer out(in.Frames());
  double* inputs[] = {const_cast<double*>(in.l.data()), const_cast<double*>(in.r.data())};
  double* outputs[] = {out.l.data(), out.r.data()};
  ProcessBlock(inputs, outputs, in.Frames());
  return out;
}
