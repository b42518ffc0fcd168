/*
 * Measures StereoBuffer signals, builds the synthetic test signal and moves buffers to and from
 * WAV files through libsndfile. Reading and writing convert between libsndfile's interleaved
 * frames and the two planar channel vectors, and files are written as 32-bit float WAV. The test
 * signal uses a fixed noise seed, so it is identical on every run and for every caller.
 */
#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sndfile.h>
#include <stdexcept>
#include <string>

float StereoBuffer::peak() const
{
  float result = 0.f;
  for (const std::vector<float>& channel : channels)
    for (float sample : channel)
      result = std::max(result, std::fabs(sample));
  return result;
}

double StereoBuffer::correlation() const
{
  double lr = 0., ll = 0., rr = 0.;
  // Right is indexed up to the left channel's length, so both channels must hold the same number
  // of frames.
  for (int i = 0; i < frames(); i++)
  {
    const double l = channels[0][i], r = channels[1][i];
    lr += l * r;
    ll += l * l;
    rr += r * r;
  }
  // The cross energy is normalised by the geometric mean of the channel energies. Identical
  // channels give lr = ll = rr and a result of 1, and r = -l gives -1. A silent channel returns 0
  // instead of dividing by zero.
  return ll > 0. && rr > 0. ? lr / std::sqrt(ll * rr) : 0.;
}

StereoBuffer MakeTestSignal(double sampleRate, double seconds)
{
  // A mono bass line, mids a little apart, wide highs and a breath of uncorrelated noise: enough
  // side content in every band for the width controls to be heard and measured.
  struct Tone { double freq, gainL, gainR, phaseR; };
  // Each tone puts gainL on the left and gainR on the right, with the right shifted by phaseR
  // radians. The gains sum to 0.76 on each side, so with noise the peak stays at or below 0.78
  // before the fade.
  constexpr Tone kTones[] = {
    {55., 0.30, 0.30, 0.},
    {110., 0.15, 0.15, 0.},
    {660., 0.15, 0.12, 0.6},
    {1320., 0.08, 0.10, 1.2},
    {5280., 0.05, 0.05, 2.6},
    {8800., 0.03, 0.04, 3.0},
  };
  constexpr double kNoise = 0.02;

  StereoBuffer buffer;
  buffer.sampleRate = sampleRate;
  // The frame count is truncated, e.g. 44100 × 4 gives 176400 frames.
  const int frames = static_cast<int>(sampleRate * seconds);
  buffer.channels[0].resize(frames);
  buffer.channels[1].resize(frames);

  uint32_t noise = 0x12345678;
  // The state wraps modulo 2^32, and dividing by 2^31 then subtracting 1 maps it into [-1, 1).
  auto nextNoise = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<double>(noise) / 2147483648. - 1.;
  };

  for (int i = 0; i < frames; i++)
  {
    const double t = i / sampleRate;
    // Linear 50 ms ramps in and out: at t = 0.025 the fade is 0.5, and in the middle the 1 wins.
    // Signals shorter than 0.1 s never reach full level.
    const double fade = std::min({1., t / 0.05, (seconds - t) / 0.05});
    // Left and right draw separate noise values, which keeps the noise uncorrelated, and the fixed
    // draw order keeps the signal reproducible.
    double l = kNoise * nextNoise(), r = kNoise * nextNoise();
    for (const Tone& tone : kTones)
    {
      const double w = 2. * std::numbers::pi * tone.freq * t;
      l += tone.gainL * std::sin(w);
      r += tone.gainR * std::sin(w + tone.phaseR);
    }
    buffer.channels[0][i] = static_cast<float>(l * fade);
    buffer.channels[1][i] = static_cast<float>(r * fade);
  }
  return buffer;
}

StereoBuffer ReadWav(const char* path)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path, SFM_READ, &info);
  if (!file)
    throw std::runtime_error(std::string("cannot read ") + path + ": " + sf_strerror(nullptr));
  if (info.channels != 2)
  {
    // There is no guard object, so the file has to be closed by hand before throwing.
    sf_close(file);
    throw std::runtime_error(std::string(path) + " has " + std::to_string(info.channels) +
                             " channels; the plug-in takes stereo");
  }

  std::vector<float> interleaved(static_cast<size_t>(info.frames) * 2);
  // Fewer frames than the header announced may be read, so the channels are sized by the count
  // actually read.
  const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
  sf_close(file);

  StereoBuffer buffer;
  buffer.sampleRate = info.samplerate;
  for (int c = 0; c < 2; c++)
  {
    buffer.channels[c].resize(frames);
    for (sf_count_t i = 0; i < frames; i++)
      buffer.channels[c][i] = interleaved[i * 2 + c];
  }
  return buffer;
}

void WriteWav(const char* path, const StereoBuffer& buffer)
{
  SF_INFO info{};
  // The sample rate is truncated to an int for the file header.
  info.samplerate = static_cast<int>(buffer.sampleRate);
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path, SFM_WRITE, &info);
  if (!file)
    throw std::runtime_error(std::string("cannot write ") + path + ": " + sf_strerror(nullptr));

  std::vector<float> interleaved(static_cast<size_t>(buffer.frames()) * 2);
  for (int i = 0; i < buffer.frames(); i++)
    for (int c = 0; c < 2; c++)
      interleaved[static_cast<size_t>(i) * 2 + c] = buffer.channels[c][i];
  const sf_count_t written = sf_writef_float(file, interleaved.data(), buffer.frames());
  sf_close(file);
  // A short write is reported only after closing, so a partial file remains on disk.
  if (written != buffer.frames())
    throw std::runtime_error(std::string("cannot write all of ") + path);
}
