// VectorLog and VectorExp at each vector width, against double precision over a dense sample of their
// ranges, and the widths against one another.

#include "dsp/VectorMaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Picks which of the two vector functions Evaluate applies.
enum class Function { kLog, kExp };

// Evaluate takes n floats kLanes at a time, with no tail, so n must be a multiple of kLanes;
// always_inline puts the body inside each target-attributed wrapper, where it is compiled with
// that wrapper's instruction set.
template <int kLanes>
[[gnu::always_inline]] inline void Evaluate(Function f, const float* in, float* out, int n)
{
  for (int i = 0; i < n; i += kLanes)
  {
    FloatVector<kLanes> v;
    std::memcpy(&v, in + i, sizeof v);
    v = f == Function::kLog ? VectorLog<kLanes>(v) : VectorExp<kLanes>(v);
    std::memcpy(out + i, &v, sizeof v);
  }
}

void EvaluateSSE2(Function f, const float* in, float* out, int n)
{
  Evaluate<4>(f, in, out, n);
}

[[gnu::target("avx2")]] void EvaluateAVX2(Function f, const float* in, float* out, int n)
{
  Evaluate<8>(f, in, out, n);
}

[[gnu::target("avx512f")]] void EvaluateAVX512(Function f, const float* in, float* out, int n)
{
  Evaluate<16>(f, in, out, n);
}

struct Width
{
  const char* name;
  bool runsHere;
  void (*evaluate)(Function, const float*, float*, int);
};

// __builtin_cpu_init fills the data that __builtin_cpu_supports reads. SSE2 is always kept and
// listed first, so it is the width the others are compared with.
std::vector<Width> WidthsHere()
{
  __builtin_cpu_init();
  std::vector<Width> widths;
  for (const Width& w : {Width{"SSE2", true, EvaluateSSE2},
                         Width{"AVX2", __builtin_cpu_supports("avx2") != 0, EvaluateAVX2},
                         Width{"AVX-512", __builtin_cpu_supports("avx512f") != 0, EvaluateAVX512}})
    if (w.runsHere)
      widths.push_back(w);
  return widths;
}

/** Every stride-th float from lo up to hi (both of one sign), and hi; a multiple of 16 of them. */
std::vector<float> Sample(float lo, float hi, std::uint32_t stride)
{
  // For floats of one sign, the bit patterns are ordered by magnitude, so stepping the integer
  // bits walks the floats in order. The swap handles ranges given downwards. The 64-bit counter
  // keeps bits + stride from wrapping near the top of the 32-bit range.
  std::uint32_t from, to;
  std::memcpy(&from, &lo, sizeof lo);
  std::memcpy(&to, &hi, sizeof hi);
  if (from > to)
    std::swap(from, to);
  std::vector<float> values;
  for (std::uint64_t bits = from; bits <= to; bits += stride)
  {
    float v;
    const std::uint32_t b = static_cast<std::uint32_t>(bits);
    std::memcpy(&v, &b, sizeof v);
    values.push_back(v);
  }
  // Appending hi makes sure the end of the range is tested. Padding with hi to a multiple of 16
  // gives whole vectors at every width; for example, 1001 values become 1008.
  values.push_back(hi);
  values.resize((values.size() + 15) / 16 * 16, hi);
  return values;
}

/** How far a float lies from a reference, in units in the last place of the reference as a float. */
double Ulps(float value, double reference)
{
  // frexp writes reference as m·2^e with m in [0.5, 1), and a float with that exponent has an ulp
  // of 2^(e−24). For example, 1.0 = 0.5·2^1 gives an ulp of 2^−23.
  int exponent;
  std::frexp(reference, &exponent);
  return std::fabs(value - reference) / std::ldexp(1., exponent - 24);
}

// Each width must stay within the case's bound against the double reference. Every later width's
// results must also be byte-identical to the first width's, so even NaN payloads and the signs of
// zeros must agree.
TEST(VectorMaths, WithinOneUlpAtEveryWidthAndTheSameBitsAtAll)
{
  struct Case
  {
    Function f;
    const char* what;
    std::vector<float> x;
    double (*reference)(double);
    double maxUlps;
  };
  const double ln2 = std::log(2.);
  const Case cases[] = {
    {Function::kLog, "log, every positive normal float", Sample(1.17549435e-38f, 3.40282347e38f, 997),
     [](double x) { return std::log(x); }, 0.83},
    // Around √½ and √2, where the reduction changes over, and around 1, where ln x is near 0.
    {Function::kLog, "log near the reduction's edges", Sample(0.70f, 0.72f, 3), [](double x) { return std::log(x); },
     0.83},
    {Function::kLog, "log near 1.4", Sample(1.40f, 1.43f, 3), [](double x) { return std::log(x); }, 0.83},
    {Function::kExp, "exp on [0, 88]", Sample(0.f, 88.f, 499), [](double x) { return std::exp(x); }, 0.99},
    {Function::kExp, "exp on [-87, 0]", Sample(-0.f, -87.f, 499), [](double x) { return std::exp(x); }, 0.99},
    {Function::kExp, "exp at n ln 2 (n = -40 ... 40)", [&] {
       // Three floats for each n: the float nearest n·ln 2 and its two neighbours. That gives 81·3
       // = 243 values, padded with zeros to 256.
       std::vector<float> x;
       for (int n = -40; n <= 40; n++)
         for (float v : {std::nextafter(static_cast<float>(n * ln2), -1e9f), static_cast<float>(n * ln2),
                         std::nextafter(static_cast<float>(n * ln2), 1e9f)})
           x.push_back(v);
       x.resize((x.size() + 15) / 16 * 16, 0.f);
       return x;
     }(), [](double x) { return std::exp(x); }, 0.99},
  };

  const std::vector<Width> widths = WidthsHere();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.size());
    std::vector<float> first(n);
    for (const Width& w : widths)
    {
      SCOPED_TRACE(w.name);
      std::vector<float> y(n);
      w.evaluate(c.f, c.x.data(), y.data(), n);
      // The largest error and the input that gave it are kept for the failure message.
      double worst = 0.;
      float at = 0.f;
      for (int i = 0; i < n; i++)
      {
        const double ulps = Ulps(y[i], c.reference(c.x[i]));
        if (ulps > worst)
          worst = ulps, at = c.x[i];
      }
      EXPECT_LE(worst, c.maxUlps) << "at " << at;
      if (&w == &widths.front())
        first = y;
      else
        EXPECT_EQ(std::memcmp(y.data(), first.data(), sizeof(float) * n), 0) << "differs from " << widths[0].name;
    }
  }
}

} // namespace
