/*
 * The lowpass numerators for Biquad2: b0 = (1 − cos w0) / 2 and b1 = 1 − cos w0, with b2 equal to
 * b0.
 */
#pragma once

#include "Biquad2.h"

struct LowpassDesign
{
  static float B0(float cosW0) { return 0.5f * (1.f - cosW0); }
  static float B1(float cosW0) { return 1.f - cosW0; }
};

/** The low/mid crossover. */
using LowpassFilter2 = Biquad2<LowpassDesign>;
static_assert(sizeof(LowpassFilter2) == 19 * sizeof(float));
