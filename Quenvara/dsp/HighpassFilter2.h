/*
 * The highpass numerators for Biquad2: b0 = (1 + cos w0) / 2 and b1 = −(1 + cos w0), with b2 equal
 * to b0.
 */
#pragma once

#include "Biquad2.h"

struct HighpassDesign
{
  static float B0(float cosW0) { return (cosW0 + 1.f) * 0.5f; }
  static float B1(float cosW0) { return -1.f - cosW0; }
};

/** The mid/high crossover. */
using HighpassFilter2 = Biquad2<HighpassDesign>;
static_assert(sizeof(HighpassFilter2) == 19 * sizeof(float));
