#pragma once
// The stereo signal both sides play: made with integer arithmetic and single float operations only,
// so every system makes the same samples without sharing a file.

#include <cstdint>
#include <vector>

struct StereoSignal
{
  std::vector<float> left, right;
};

/** A 220.5 Hz triangle (at 44.1 kHz) in both channels under partly correlated noise. */
inline StereoSignal MakeSignal(int frames)
{
  StereoSignal s;
  uint32_t state = 12345u;
  const auto noise = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(state)) / 2147483648.f;
  };
  for (int i = 0; i < frames; i++)
  {
    const int t = i % 200;
    const float triangle = static_cast<float>(t < 100 ? t : 200 - t) / 50.f - 1.f;
    const float a = 0.25f * noise(), b = 0.25f * noise();
    s.left.push_back(0.5f * triangle + a);
    s.right.push_back(0.5f * triangle + 0.5f * a + 0.5f * b);
  }
  return s;
}
