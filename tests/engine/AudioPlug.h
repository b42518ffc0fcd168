#pragma once
// A Quenvara driven as a host drives its audio: the first parameter pass, parameters set as the
// framework sets them, set-up at a sample rate, and stereo blocks in and out.

#include "Quenvara.h"

#include <initializer_list>
#include <utility>
#include <vector>

using Settings = std::initializer_list<std::pair<int, double>>;

// Item indices of the switches.
constexpr double kThreeBands = 0, kTwoBands = 1, kOneBand = 2;
constexpr double kOut = 1;     // "Out" of a limiter and of Bass Mono
constexpr double kOn = 1;      // "Solo", "Bypass", "Mono Out"

struct StereoBuffer
{
  std::vector<double> l, r;

  explicit StereoBuffer(int nFrames = 0) : l(nFrames), r(nFrames) {}
  int Frames() const { return static_cast<int>(l.size()); }
};

/** Noise test signals, the same for every run with the same seed. */
enum class Signal
{
  Wide,     // decorrelated, with more side than mid
  Mono,     // left = right
  Opposite, // left = -right
  LeftOnly, // right silent
};
StereoBuffer MakeSignal(Signal kind, int nFrames, unsigned seed = 1);

/** Something like a mix at full scale (peak 1): a kick and a bass in the middle, a chord spread wide
 *  with a slowly turning stereo phase and hats of independent noise on each side; then the same in
 *  anti-phase, a fade to almost nothing, digital silence, and the mix again. */
StereoBuffer MakeProgram(double sampleRate, double seconds);

class AudioPlug : public Quenvara
{
public:
  explicit AudioPlug(Settings settings = {}, double sampleRate = 44100.);

  using Quenvara::SetBlockSize;
  using Quenvara::SetSampleRate;

  void Set(Settings settings);
  StereoBuffer Process(const StereoBuffer& in);
};
