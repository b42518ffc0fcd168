#pragma once
// The natural logarithm and the exponential of single-precision floats, many at a time, in GCC's
// vector types of 4, 8 or 16 lanes: one text for SSE2, AVX2 and AVX-512. Every lane is computed with
// plain single-precision operations in a fixed order (no fused multiply-adds), so all three widths
// give the same bits on every processor.
//
// Cody-Waite argument reductions with the polynomials of Cephes's logf and expf. Measured over every
// float of the range against double precision:
//   VectorLog: within 0.83 ulp of ln x for every positive normal x (other x give garbage, no trap);
//   VectorExp: within 0.99 ulp of e^x on [-87, 88], to which x is clamped.
// Both functions are always inlined, so that they take the instruction set of the function they are
// written in.

#include <bit>
#include <cstdint>

template <int kLanes>
struct VectorTypes;
template <>
struct VectorTypes<4>
{
  typedef float Float __attribute__((vector_size(16)));
  typedef std::int32_t Int __attribute__((vector_size(16)));
};
template <>
struct VectorTypes<8>
{
  typedef float Float __attribute__((vector_size(32)));
  typedef std::int32_t Int __attribute__((vector_size(32)));
};
template <>
struct VectorTypes<16>
{
  typedef float Float __attribute__((vector_size(64)));
  typedef std::int32_t Int __attribute__((vector_size(64)));
};

template <int kLanes>
using FloatVector = typename VectorTypes<kLanes>::Float;
template <int kLanes>
using IntVector = typename VectorTypes<kLanes>::Int;

template <int kLanes>
[[gnu::always_inline]] inline FloatVector<kLanes> VectorLog(FloatVector<kLanes> x)
{
  using Float = FloatVector<kLanes>;
  using Int = IntVector<kLanes>;
  // x = 2^k · z with z in [√½, √2): the bits of √½ subtracted leave k in the exponent field.
  const Int bits = std::bit_cast<Int>(x);
  const Int k = (bits - 0x3f3504f3) >> 23;
  const Float z = std::bit_cast<Float>(bits - (k << 23));
  const Float kf = __builtin_convertvector(k, Float);
  // ln z = ln(1 + f), f exact; ln 2 in two parts, the first exact in a product with k.
  const Float f = z - 1.f;
  const Float f2 = f * f;
  Float p = f * 7.0376836292e-2f - 1.1514610310e-1f;
  p = p * f + 1.1676998740e-1f;
  p = p * f - 1.2420140846e-1f;
  p = p * f + 1.4249322787e-1f;
  p = p * f - 1.6668057665e-1f;
  p = p * f + 2.0000714765e-1f;
  p = p * f - 2.4999993993e-1f;
  p = p * f + 3.3333331174e-1f;
  Float y = p * f * f2;
  y = y + kf * -2.12194440e-4f;
  y = y - f2 * 0.5f;
  return (f + y) + kf * 0.693359375f;
}

template <int kLanes>
[[gnu::always_inline]] inline FloatVector<kLanes> VectorExp(FloatVector<kLanes> x)
{
  using Float = FloatVector<kLanes>;
  using Int = IntVector<kLanes>;
  // Within the clamp 2^n stays a normal float's exponent.
  x = x < 88.f ? x : 88.f;
  x = x > -87.f ? x : -87.f;
  // n = x / ln 2 rounded to the nearest integer: adding 1.5 · 2^23 leaves it in the low bits.
  const Float shifter = Float{} + 12582912.f;
  const Float shifted = x * 1.44269504f + shifter;
  const Float n = shifted - shifter;
  const Int scale = (std::bit_cast<Int>(shifted) - std::bit_cast<Int>(shifter)) << 23;
  // r = x - n · ln 2, in two parts, the first exact in a product with n.
  Float r = x - n * 0.693359375f;
  r = r - n * -2.12194440e-4f;
  Float p = r * 1.9875691500e-4f + 1.3981999507e-3f;
  p = p * r + 8.3334519073e-3f;
  p = p * r + 4.1665795894e-2f;
  p = p * r + 1.6666665459e-1f;
  p = p * r + 5.0000001201e-1f;
  const Float e = p * (r * r) + r + 1.f;
  return std::bit_cast<Float>(std::bit_cast<Int>(e) + scale);
}
