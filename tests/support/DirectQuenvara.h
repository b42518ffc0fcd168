#pragma once
// What a format test compares a loaded plug-in with: the same engine built into the test and driven
// directly through the framework calls a wrapper makes, and deterministic stereo test signals.

#include "Quenvara.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace formattest {

/** Two channels of samples, deterministic: tones in three bands and uncorrelated noise. */
template <typename Sample>
struct Stereo
{
  std::vector<Sample> channel[2];

  explicit Stereo(int frames, double sampleRate = 44100., unsigned seed = 1)
  {
    channel[0].resize(frames);
    channel[1].resize(frames);
    for (int i = 0; i < frames; i++)
    {
      seed = seed * 1664525u + 1013904223u;
      const double noise = static_cast<double>(seed) / 4294967296. - 0.5;
      const double t = i / sampleRate;
      channel[0][i] = static_cast<Sample>(0.4 * std::sin(6.2831853 * 70. * t) + 0.2 * std::sin(6.2831853 * 900. * t) +
                                          0.1 * noise);
      channel[1][i] = static_cast<Sample>(0.4 * std::sin(6.2831853 * 70. * t + 0.3) +
                                          0.2 * std::sin(6.2831853 * 5000. * t) - 0.1 * noise);
    }
  }

  Sample* at(int c, int frame) { return channel[c].data() + frame; }
  int frames() const { return static_cast<int>(channel[0].size()); }
  bool operator==(const Stereo&) const = default;
};

/** Quenvara built into the test, driven through the framework calls the wrapper makes. */
class DirectQuenvara : public Quenvara
{
public:
  DirectQuenvara() : Quenvara(iplug::InstanceInfo{}) { OnParamReset(iplug::kReset); }

  void Setup(double sampleRate, int maxBlockSize)
  {
    SetSampleRate(sampleRate);
    SetBlockSize(maxBlockSize);
    OnReset();
  }
  /** A host change as the wrapper applies it on the audio thread. */
  void SetFromHost(int paramIdx, double normalized)
  {
    iplug::AudioThreadScope audioThread;
    SetParameterFromHost(paramIdx, normalized);
  }
  /** All of in into out in blocks of blockSize, as the wrapper's process call passes them on. */
  template <typename Sample>
  void Process(Stereo<Sample>& in, Stereo<Sample>& out, int blockSize)
  {
    for (int done = 0; done < in.frames(); done += blockSize)
    {
      const int n = std::min(blockSize, in.frames() - done);
      Sample* inputs[2] = {in.at(0, done), in.at(1, done)};
      Sample* outputs[2] = {out.at(0, done), out.at(1, done)};
      iplug::AudioThreadScope audioThread;
      ProcessBuffers(inputs, outputs, n);
    }
  }
  /** The 24 values in the state's layout. */
  std::vector<double> Values() const
  {
    std::vector<double> values;
    for (int i = 0; i < NParams(); i++)
      values.push_back(GetParam(i)->Value());
    return values;
  }
};

} // namespace formattest
