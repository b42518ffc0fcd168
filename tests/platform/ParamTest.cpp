/*
 * Checks how a parameter maps values to and from the normalised 0 to 1 range, clamps and rounds
 * what it is given, turns away non-finite input, and converts values to display text and back.
 * Each test builds fresh parameters from the three factory functions, so no state carries over
 * between cases.
 */
#include "iplug/IPlugParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using iplug::IParam;

namespace {

// Spans 80 to 4000 Hz on an exponential shape. It has a step of 1 but is not stepped, so values
// are never rounded to whole hertz.
IParam Frequency()
{
  IParam p;
  p.InitDouble("LMXovr", 300., 80., 4000., 1., "Hz", 0, "", IParam::ShapeExp());
  return p;
}

IParam Trim()
{
  IParam p;
  p.InitDouble("Trim", 0., -3., 3., 0.1, "dB");
  return p;
}

IParam Bands()
{
  IParam p;
  // Three items give values 0 to 2. The flag is what makes GetCanAutomate false below.
  p.InitEnum("#Bands", 0, 3, "", IParam::kFlagCannotAutomate, "", "3-Bands", "2-Bands", "1-Band");
  return p;
}

struct ShapeCase
{
  double normalized, value;
};

TEST(IParam, ExponentialShapeRoundTrips)
{
  const IParam p = Frequency();
  // On an exponential shape the middle of the normalised range is the geometric mean, sqrt(80 ×
  // 4000) ≈ 565.69 Hz. The value tolerance is relative to the value.
  for (const ShapeCase c : {ShapeCase{0., 80.}, {0.5, std::sqrt(80. * 4000.)}, {1., 4000.}})
  {
    EXPECT_NEAR(p.FromNormalized(c.normalized), c.value, 1e-9 * c.value);
    EXPECT_NEAR(p.ToNormalized(c.value), c.normalized, 1e-12);
  }
  // The ends must come out exact, not just near, so a host at either extreme gets exactly 80 or
  // 4000.
  EXPECT_EQ(p.FromNormalized(0.), 80.);
  EXPECT_EQ(p.FromNormalized(1.), 4000.);
}

TEST(IParam, LinearShapeRoundTrips)
{
  const IParam p = Trim();
  for (const ShapeCase c : {ShapeCase{0., -3.}, {0.5, 0.}, {1., 3.}})
  {
    EXPECT_DOUBLE_EQ(p.FromNormalized(c.normalized), c.value);
    EXPECT_DOUBLE_EQ(p.ToNormalized(c.value), c.normalized);
  }
}

TEST(IParam, OnlySteppedParametersAreRounded)
{
  IParam bands = Bands(), freq = Frequency();
  // Enumerations round to the nearest item and clamp, so 1.4 gives 1 and 9 gives 2. The frequency
  // only clamps.
  struct { IParam* param; double set, expected; } cases[] = {
    {&bands, 1.4, 1.}, {&bands, 1.6, 2.}, {&bands, -7., 0.}, {&bands, 9., 2.},
    {&freq, 300.4, 300.4}, {&freq, 10., 80.}, {&freq, 1e6, 4000.},
  };
  for (const auto& c : cases)
  {
    c.param->Set(c.set);
    EXPECT_EQ(c.param->Value(), c.expected) << c.param->GetName() << " set to " << c.set;
  }
  EXPECT_TRUE(bands.GetStepped());
  EXPECT_FALSE(freq.GetStepped());
  EXPECT_FALSE(bands.GetCanAutomate());
}

TEST(IParam, ItsOwnNormalisedValueSentBackKeepsTheValueExactly)
{
  IParam p = Frequency();
  p.Set(300.4);
  // This guards the test. If the round trip happened to be exact, the next lines would prove
  // nothing.
  ASSERT_NE(p.FromNormalized(p.GetNormalized()), 300.4) << "the round trip is inexact, so the case means something";
  // A normalised value equal to the current one must leave the stored value alone rather than
  // requantise it.
  p.SetNormalized(p.GetNormalized());
  EXPECT_EQ(p.Value(), 300.4);
}

TEST(IParam, NonFiniteValuesNeverReachTheParameter)
{
  IParam p = Frequency();
  p.Set(440.);
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
  {
    p.Set(bad);
    p.SetNormalized(bad);
    EXPECT_EQ(p.Value(), 440.);
  }
}

TEST(IParam, DisplayShowsTheStepsDecimalsAndTheItemText)
{
  IParam trim = Trim(), freq = Frequency(), bands = Bands();
  IParam release;
  release.InitDouble("Release", 0.5, 0., 1., 0.01);
  trim.Set(-2.46);
  freq.Set(300.4);
  bands.Set(2.);
  // The number of decimals follows the step: 0.1 gives one decimal, 1 gives none and 0.01 gives
  // two. An enumeration shows its item text.
  EXPECT_EQ(trim.GetDisplayWithLabel(), "-2.5 dB");
  EXPECT_EQ(freq.GetDisplayWithLabel(), "300 Hz");
  EXPECT_EQ(release.GetDisplayWithLabel(), "0.50");
  EXPECT_EQ(bands.GetDisplayWithLabel(), "1-Band");
  trim.Set(-0.01);
  // -0.01 rounds to zero and is shown without a minus sign.
  EXPECT_EQ(trim.GetDisplay(), "0.0");
}

TEST(IParam, TextToValue)
{
  const IParam freq = Frequency(), bands = Bands();
  // Surrounding spaces, an exponent and a unit suffix in either case are accepted. Trailing junk,
  // non-finite text and overflow yield nothing. An enumeration takes either its item text or the
  // index.
  struct { const IParam* param; const char* text; std::optional<double> expected; } cases[] = {
    {&freq, "440", 440.}, {&freq, " 1e3 ", 1000.}, {&freq, "300 Hz", 300.}, {&freq, "300hz", 300.},
    {&freq, "", std::nullopt}, {&freq, "abc", std::nullopt}, {&freq, "12abc", std::nullopt},
    {&freq, "nan", std::nullopt}, {&freq, "inf", std::nullopt}, {&freq, "1e999", std::nullopt},
    {&bands, "2-Bands", 1.}, {&bands, "1", 1.},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.param->StringToValue(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(freq.StringToValue(nullptr), std::nullopt);
}

} // namespace
