#pragma once
// The band step's maths functions over a run of frames: the logarithms of the averaged powers, the
// limiter's exponential and its powers. From frame to frame the step carries only a few additions and
// multiplications, which the band step runs on its own; what depends on a single frame's values alone
// is here, done for the whole run at once.
//
// Values lie frame by frame with the bands side by side: value i · kBandLanes + b is band b's in frame
// i, the fourth lane padding each frame to four. A run has n values, a multiple of kBandLanes.

/** The lanes of a frame: the three bands and one unused. */
constexpr int kBandLanes = 4;

/** A run's values for the logarithms, n of each. */
struct BelsValues
{
  const float* midPower;
  const float* sidePower;
  float* midLog;
  float* sideLog;
  float* excess;
};

/** A run's values for the limiter, n of each: its level in bels, the band's re-formed sum, difference
 *  and pair in; the gain the band entered and its output pair out. */
struct LimiterValues
{
  const float* level;
  const float* sum;
  const float* diff;
  const float* nL;
  const float* nR;
  float* gain;
  float* l;
  float* r;
  /** kBandLanes values: each lane's smallest gain so far, lowered by the run's. */
  float* minGain;
};

struct BandMaths
{
  const char* name;
  /** Whether this processor runs it. */
  bool (*runsHere)();
  /** The averaged powers in bels, and the excess: how far the side lies above the mid, never positive.
   *  Fills the lanes set in `used` (bit b for lane b), the others with any finite values. */
  void (*bels)(const BelsValues& v, int n, unsigned used);
  /** In the lanes set in `limited`: the limiter's gain g = 10^(level / 2) and the limited pair. In the
   *  others: gain 1 and the re-formed pair as it is. Each lane's smallest gain goes into minGain. */
  void (*limit)(const LimiterValues& v, int n, unsigned limited);
};

/** The C library's functions, one value at a time, with the step's formulas in their stated order:
 *  the reference the others are measured against. It computes the lanes it is asked for only. */
extern const BandMaths kExactBandMaths;

/** The vector versions, SSE2 (every x86-64 processor), AVX2 and AVX-512, narrowest first. All three
 *  give the same bits; the output differs from the exact maths' by the accuracy of VectorLog and
 *  VectorExp. */
extern const BandMaths* const kVectorBandMaths[3];

/** The widest vector version this processor runs. */
const BandMaths& FastBandMaths();

/** The limiter's gain g applied to a band's sum and difference: side by g^0.67 and mid by g^-0.33, or,
 *  from g = 0.1 down, the mid held at its value there and the side falling linearly. The exact form,
 *  with the C library's powers. */
void LimitedPair(float g, float sum, float diff, float& l, float& r);
