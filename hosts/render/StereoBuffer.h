#pragma once
// A stereo signal held as two channels of 32-bit samples, with the measurements the render host
// prints for its input and its output.

#include <vector>

struct StereoBuffer
{
  double sampleRate = 44100.;
  std::vector<float> channels[2];

  int frames() const { return static_cast<int>(channels[0].size()); }
  /** The largest magnitude in either channel. */
  float peak() const;
  /** Correlation of left and right over the whole signal, -1 to 1; 0 for silence. */
  double correlation() const;
};

/** The embedded demo signal: bass, mids and highs with different stereo images, seconds long. */
StereoBuffer MakeTestSignal(double sampleRate, double seconds);

/** Throws std::runtime_error with the reason when the file cannot be read or is not stereo. */
StereoBuffer ReadWav(const char* path);
void WriteWav(const char* path, const StereoBuffer& buffer);
