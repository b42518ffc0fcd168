#pragma once
// What the fuzz targets require of the plug-in after every step. A broken rule aborts with the
// reason, which libFuzzer reports as a crash and saves the input for.

#include "Quenvara.h"

#include <vector>

namespace fuzz {

/** Aborts with what when ok is false. */
void Require(bool ok, const char* what);

/** Every parameter in its range; every cache equal to its parameter; with three bands the
 *  mid/high crossover at least an octave above the low/mid one. */
void RequireInvariants(const Quenvara& plug);

/** Every sample finite. */
template <typename Sample>
bool AllFinite(const Sample* samples, int n);

/** A stereo block of two tones, processed in place: the output must come out finite. */
struct TestBlock
{
  static constexpr int kFrames = 256;

  TestBlock();
  float** Channels() { return channels; }
  void RequireFinite() const;

  std::vector<float> l, r;
  float* channels[2];
};

} // namespace fuzz
