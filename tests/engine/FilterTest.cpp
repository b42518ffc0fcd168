/*
 * Checks the two second-order filters in one typed suite plus a few tests for each type. The suite
 * covers a zeroed filter giving zero output, ResetFilter matching SetFilter's design with cleared
 * history, SetFilter keeping history, Process touching channel one only, the two channels staying
 * apart and outputs staying bounded at and past half the rate. The field tests copy the whole
 * object out as 19 floats. They treat indices 0 to 8 as design values and 9 to 18 as the two
 * channels' history.
 */
#include "dsp/HighpassFilter2.h"
#include "dsp/LowpassFilter2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr float kRate = 44100.f;
// With 2 × 0.707 = 1.414, this Q makes sin(w0) / (2Q) equal the divisor pinned in the last test.
constexpr float kQ = 0.707f;

// Copies the filter byte for byte, so sizeof f must be at most the array's 76 bytes. Any fields
// past the object's size stay uninitialised.
template <typename Filter>
std::array<float, 19> Fields(const Filter& f)
{
  std::array<float, 19> fields;
  std::memcpy(fields.data(), &f, sizeof f);
  return fields;
}

// Runs n samples with the same input on both channels and returns channel one's last output. The
// equality check proves the channels compute identically.
template <typename Filter>
float Settle(Filter& f, float (*input)(int), int n = 20000)
{
  float out1 = 0.f, out2 = 0.f;
  for (int i = 0; i < n; i++)
    f.Process2(input(i), input(i), out1, out2);
  EXPECT_EQ(out1, out2);
  return out1;
}

float Dc(int) { return 1.f; }
// Gives +1 on even samples and −1 on odd ones. After 20000 samples the last input (sample 19999)
// is −1, so a passed Nyquist tone may settle at either sign.
float Nyquist(int i) { return i % 2 ? -1.f : 1.f; }

template <typename Filter>
class FilterTest : public testing::Test {};
using Kinds = testing::Types<LowpassFilter2, HighpassFilter2>;
TYPED_TEST_SUITE(FilterTest, Kinds);

TYPED_TEST(FilterTest, FreshRecordIsZeroAndOutputsZero)
{
  // Value-initialisation zeroes every coefficient, so the output is 0 whatever the input. The
  // inputs are still recorded as the previous samples.
  TypeParam f{};
  float out1 = -1.f, out2 = -1.f;
  f.Process2(0.7f, -0.3f, out1, out2);
  EXPECT_EQ(out1, 0.f);
  EXPECT_EQ(out2, 0.f);
  EXPECT_EQ(f.mCh1X1, 0.7f);
  EXPECT_EQ(f.mCh2X1, -0.3f);
  EXPECT_EQ(f.mCh1Y1, 0.f);
}

TYPED_TEST(FilterTest, ResetGivesTheDesignAndZeroHistory)
{
  TypeParam designed{}, reset{};
  designed.SetFilter(kRate, kQ, 300.f);
  reset.ResetFilter(kRate, kQ, 1000.f);
  // Runs three samples so that the history is nonzero before the second reset has to clear it.
  for (int i = 0; i < 3; i++)
    reset.Process2(1.f + i, 2.f - i, reset.mCh1Out, reset.mCh2Out); // every state field in use
  reset.ResetFilter(kRate, kQ, 300.f);

  const auto a = Fields(designed), b = Fields(reset);
  for (int i = 0; i < 19; i++)
    EXPECT_EQ(a[i], i < 9 ? b[i] : 0.f) << "field " << i + 1;
  for (int i = 9; i < 19; i++)
    EXPECT_EQ(b[i], 0.f) << "field " << i + 1;

  float out1, out2;
  reset.Process2(0.5f, -0.25f, out1, out2);
  // With all history zero, the first output reduces to b0 times the input.
  EXPECT_EQ(out1, reset.mB0 * 0.5f);
  EXPECT_EQ(out2, reset.mB0 * -0.25f);
}

TYPED_TEST(FilterTest, SetFilterKeepsTheHistory)
{
  TypeParam f{};
  f.ResetFilter(kRate, kQ, 300.f);
  float out1, out2;
  for (int i = 0; i < 5; i++)
    f.Process2(0.1f * i, -0.2f * i, out1, out2);
  const auto before = Fields(f);

  f.SetFilter(kRate, kQ, 2000.f);
  const auto after = Fields(f);
  for (int i = 9; i < 19; i++)
    EXPECT_EQ(before[i], after[i]) << "field " << i + 1;
  // Index 3 is a design value that differs between 300 Hz and 2000 Hz.
  EXPECT_NE(before[3], after[3]);
}

TYPED_TEST(FilterTest, ProcessTouchesChannelOneOnly)
{
  TypeParam f{};
  f.ResetFilter(kRate, kQ, 1000.f);
  f.Process2(0.3f, 0.6f, f.mCh1Out, f.mCh2Out);
  const auto before = Fields(f);
  float out;
  f.Process(0.9f, out);
  const auto after = Fields(f);
  EXPECT_EQ(out, f.mCh1Out);
  // These indices must stay unchanged by Process, and index 9 must change; the tests use them as
  // channel-two and channel-one history.
  for (int i : {13, 14, 15, 16, 18})
    EXPECT_EQ(before[i], after[i]) << "field " << i + 1;
  EXPECT_NE(before[9], after[9]);
}

TYPED_TEST(FilterTest, OneChannelDoesNotLeakIntoTheOther)
{
  TypeParam f{};
  f.ResetFilter(kRate, kQ, 1000.f);
  float out1, out2;
  for (int i = 0; i < 100; i++)
  {
    f.Process2(std::sin(0.1f * i), 0.f, out1, out2);
    ASSERT_EQ(out2, 0.f);
  }
}

// With a rate of 8000, both 6000 and 8000 lie above half the rate (4000). With 16000, 8000 sits
// exactly at half. A peak under 4 counts as stable.
TYPED_TEST(FilterTest, StaysStableAtAndAboveHalfTheRate)
{
  for (float rate : {8000.f, 11025.f, 16000.f})
    for (float freq : {rate * 0.5f, 6000.f, 8000.f})
    {
      TypeParam f{};
      f.ResetFilter(rate, kQ, freq);
      float out1 = 0.f, out2 = 0.f, peak = 0.f;
      for (int i = 0; i < 48000; i++)
      {
        // Channel one gets 0.5 except −1 on every seventh sample; channel two gets a sine.
        f.Process2(i % 7 ? 0.5f : -1.f, std::sin(0.3f * i), out1, out2);
        peak = std::max({peak, std::fabs(out1), std::fabs(out2)});
      }
      EXPECT_LT(peak, 4.f) << freq << " Hz at " << rate << " Hz";
    }
}

TEST(LowpassFilter2, PassesDcAndStopsNyquist)
{
  LowpassFilter2 f{};
  f.ResetFilter(kRate, kQ, 300.f);
  EXPECT_NEAR(Settle(f, Dc), 1.f, 1e-4f);
  // Resetting again keeps the DC history out of the Nyquist run.
  f.ResetFilter(kRate, kQ, 300.f);
  EXPECT_NEAR(Settle(f, Nyquist), 0.f, 1e-4f);
}

TEST(HighpassFilter2, StopsDcAndPassesNyquist)
{
  HighpassFilter2 f{};
  f.ResetFilter(kRate, kQ, 3000.f);
  EXPECT_NEAR(Settle(f, Dc), 0.f, 1e-4f);
  f.ResetFilter(kRate, kQ, 3000.f);
  EXPECT_NEAR(std::fabs(Settle(f, Nyquist)), 1.f, 1e-4f);
}

TEST(LowpassFilter2, AngularFrequencyUsesTheCrossoverConstant)
{
  LowpassFilter2 f{};
  f.SetFilter(kRate, kQ, 300.f);
  // Pins the exact constant 6.28318: the longer 6.2831855 would give a different float, so
  // changing the constant fails here.
  EXPECT_EQ(static_cast<float>(f.mW0), 300.f * 6.28318f / kRate);
  EXPECT_NE(static_cast<float>(f.mW0), 300.f * 6.2831855f / kRate);
  EXPECT_EQ(static_cast<float>(f.mAlpha), std::sin(f.mW0) / 1.414f);
}

} // namespace
