/*
 * Checks the plug-in class as it stands just after construction. That covers every parameter's
 * name, range, default, label, automation flag and display text, and the identity strings and
 * channel counts. It also covers the engine's initial internal fields, the factory presets in slot
 * order, and a state save and restore. Presets and state are read as raw doubles, one per
 * parameter in index order.
 */
#include "Quenvara.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

// One expected row per parameter; normalizedDefault is what hosts read.
struct ParamCase
{
  int idx;
  const char* name;
  double defaultValue, normalizedDefault, min, max;
  const char* label;
  bool automatable;
  const char* defaultText;
};

// The normalised defaults of the exponential parameters are what hosts read:
// (ln v − ln min) / ln(max / min).
const ParamCase kParams[] = {
  {kBands, "#Bands", 0, 0, 0, 2, "", false, "3-Bands"},
  {kBandLink, "BandLink", 0, 0, 0, 1, "", false, "Indepen"},
  {kLMXovr, "LMXovr", 300, 0.337870, 80, 4000, "Hz", true, "300"},
  {kMHXovr, "MHXovr", 3000, 0.749278, 160, 8000, "Hz", true, "3000"},
  {kLWidth, "L-Width", 100, 0.5, 0, 200, "%", true, "100"},
  {kMWidth, "M-Width", 100, 0.5, 0, 200, "%", true, "100"},
  {kHWidth, "H-Width", 100, 0.5, 0, 200, "%", true, "100"},
  {kLLimiter, "L-Limiter", 0, 0, 0, 1, "", true, "Limit"},
  {kMLimiter, "M-Limiter", 0, 0, 0, 1, "", true, "Limit"},
  {kHLimiter, "H-Limiter", 0, 0, 0, 1, "", true, "Limit"},
  {kLRelease, "L-Release", 0.5, 0.5, 0, 1, "", true, "0.50"},
  {kMRelease, "M-Release", 0.5, 0.5, 0, 1, "", true, "0.50"},
  {kHRelease, "H-Release", 0.5, 0.5, 0, 1, "", true, "0.50"},
  {kLSolo, "L-Solo", 0, 0, 0, 1, "", true, "Normal"},
  {kMSolo, "M-Solo", 0, 0, 0, 1, "", true, "Normal"},
  {kHSolo, "H-Solo", 0, 0, 0, 1, "", true, "Normal"},
  {kLTrim, "L-Trim", 0, 0.5, -3, 3, "dB", true, "0.0"},
  {kMTrim, "M-Trim", 0, 0.5, -3, 3, "dB", true, "0.0"},
  {kHTrim, "H-Trim", 0, 0.5, -3, 3, "dB", true, "0.0"},
  {kBypass, "Bypass", 0, 0, 0, 1, "", true, "Process"},
  {kBMono, "B-Mono", 90, 0.539465, 20, 325, "Hz", true, "90"},
  {kBassMono, "Bass Mono", 0, 0, 0, 1, "", true, "BassMono"},
  {kOutput, "Output", 0, 0, 0, 1, "", true, "Stereo Out"},
  {kIOTrim, "IO Trim", 0, 0.5, -5, 5, "dB", true, "0.0"},
};

// Every parameter in kParams is checked field by field, and NParams must equal kNumParams.
TEST(Quenvara, ParametersStartAtTheirDefaults)
{
  Quenvara plug{iplug::InstanceInfo{}};
  ASSERT_EQ(plug.NParams(), kNumParams);
  for (const ParamCase& c : kParams)
  {
    const iplug::IParam* p = plug.GetParam(c.idx);
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(p->GetName(), c.name);
    EXPECT_EQ(p->Value(), c.defaultValue);
    // For example, LMXovr: ln(300/80)/ln(4000/80) ≈ 1.3218/3.9120 ≈ 0.337870. The 5e-6 tolerance
    // covers the table's six decimals.
    EXPECT_NEAR(p->GetDefault(true), c.normalizedDefault, 5e-6);
    EXPECT_EQ(p->GetMin(), c.min);
    EXPECT_EQ(p->GetMax(), c.max);
    EXPECT_STREQ(p->GetLabel(), c.label);
    EXPECT_EQ(p->GetCanAutomate(), c.automatable);
    EXPECT_EQ(p->GetDisplay(), c.defaultText);
  }
  EXPECT_EQ(plug.GetParam(kBMono)->Unit(), iplug::IParam::kUnitFrequency);
  EXPECT_EQ(plug.GetParam(kLMXovr)->Unit(), iplug::IParam::kUnitCustom);
  // An exponential parameter at 0.5 sits at the geometric mean of its range: √(80·4000) ≈ 565.69,
  // √(160·8000) ≈ 1131.37, √(20·325) ≈ 80.62.
  EXPECT_NEAR(plug.GetParam(kLMXovr)->FromNormalized(0.5), 565.69, 0.01);
  EXPECT_NEAR(plug.GetParam(kMHXovr)->FromNormalized(0.5), 1131.37, 0.01);
  EXPECT_NEAR(plug.GetParam(kBMono)->FromNormalized(0.5), 80.62, 0.01);
}

TEST(Quenvara, ConstructionState)
{
  Quenvara plug{iplug::InstanceInfo{}};
  EXPECT_STREQ(plug.GetPluginName(), "Quenvara");
  EXPECT_STREQ(plug.GetMfrName(), "Halvestra");
  EXPECT_EQ(plug.GetPluginVersion(), 0x00010002);
  EXPECT_EQ(plug.GetUniqueID(), 'q' << 24 | 'n' << 16 | 'V' << 8 | '7');
  EXPECT_EQ(plug.GetMfrID(), 'H' << 24 | 'l' << 16 | 'v' << 8 | 's');
  EXPECT_STREQ(plug.GetBundleID(), "com.Halvestra.vst3.Quenvara");
  // The framework's rate and the engine's own mSampleRate start different: 48000 here and 44100
  // below.
  EXPECT_EQ(plug.GetSampleRate(), 48000.);
  EXPECT_EQ(plug.NInChannels(), 2);
  EXPECT_EQ(plug.NOutChannels(), 2);

  EXPECT_EQ(plug.mSampleRate, 44100.f);
  EXPECT_EQ(plug.mRateRatio, 1.f);
  EXPECT_EQ(plug.mCorrMeterValue, 0.5f);
  EXPECT_FALSE(plug.mMetersReady);
  EXPECT_TRUE(plug.mFirstIdle);
  EXPECT_FALSE(plug.mEditorBuilt);
  for (int b = 0; b < kMaxBands; b++)
  {
    EXPECT_EQ(plug.mLimiterGain[b], 1.f);
    // The power followers start at 1e-12 rather than zero.
    EXPECT_EQ(plug.mMidPower[b], 1e-12f);
    EXPECT_EQ(plug.mSidePower[b], 1e-12f);
  }
  const LowpassFilter2 zeroLow{};
  const HighpassFilter2 zeroHigh{};
  // Both crossover filters must start byte-identical to value-initialised records.
  EXPECT_EQ(std::memcmp(plug.mLMFilter.get(), &zeroLow, sizeof zeroLow), 0);
  EXPECT_EQ(std::memcmp(plug.mMHFilter.get(), &zeroHigh, sizeof zeroHigh), 0);
}

TEST(Quenvara, FactoryPresetsInSlotOrder)
{
  struct PresetCase
  {
    const char* name;
    double bands, link, lmXovr, mhXovr, width[3], release[3], bMono, bassMono;
  };
  const PresetCase presets[] = {
    {"Default", 0, 0, 300, 3000, {100, 100, 100}, {0.5, 0.5, 0.5}, 90, 0},
    {"Safe Track", 2, 0, 300, 3000, {100, 100, 100}, {0.5, 0.5, 0.5}, 100, 0},
    {"2-Band Safe", 1, 1, 700, 3000, {100, 100, 100}, {0.5, 0.5, 0.5}, 50, 0},
    {"3-Band Safe", 0, 1, 330, 2500, {100, 100, 100}, {0.5, 0.5, 0.5}, 50, 0},
    {"Vinyl Prep", 0, 0, 130, 3200, {50, 150, 100}, {0.25, 0.5, 0.75}, 300, 0},
    {"WideNSolid", 0, 0, 300, 3000, {100, 200, 200}, {0.5, 0.75, 1.0}, 300, 0},
    {"Max Wide", 0, 0, 300, 3000, {200, 200, 200}, {0.5, 0.75, 1.0}, 20, 1},
  };
  Quenvara plug{iplug::InstanceInfo{}};
  ASSERT_EQ(plug.NPresets(), kNumPresets);
  for (int slot = 0; slot < kNumPresets; slot++)
  {
    const PresetCase& c = presets[slot];
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(plug.GetPresetName(slot), c.name);
    const iplug::IByteChunk* state = plug.GetPresetState(slot);
    ASSERT_NE(state, nullptr);
    // One 8-byte double per parameter: 24 parameters give 192 bytes.
    ASSERT_EQ(state->Size(), kNumParams * 8);
    double v[kNumParams];
    std::memcpy(v, state->GetData(), sizeof v);
    // Listed in parameter index order. The limiters, solos, trims, Bypass, Output and IO Trim are
    // 0 in every preset.
    const double expected[kNumParams] = {
      c.bands, c.link, c.lmXovr, c.mhXovr, c.width[0], c.width[1], c.width[2], 0, 0, 0,
      c.release[0], c.release[1], c.release[2], 0, 0, 0, 0, 0, 0, 0, c.bMono, c.bassMono, 0, 0};
    for (int i = 0; i < kNumParams; i++)
      EXPECT_EQ(v[i], expected[i]) << plug.GetParam(i)->GetName();
  }
}

TEST(Quenvara, StateRoundTripIsBitExact)
{
  std::mt19937 random(7);
  Quenvara a{iplug::InstanceInfo{}}, b{iplug::InstanceInfo{}};
  // The seeded normalised values cover every parameter and are the same on every run.
  for (int i = 0; i < kNumParams; i++)
    a.GetParam(i)->SetNormalized(std::uniform_real_distribution<double>(0., 1.)(random));

  iplug::IByteChunk saved, restored;
  a.SerializeState(saved);
  ASSERT_EQ(saved.Size(), 192);
  // UnserializeState returns the position after what it read, so 192 means the whole chunk was
  // used.
  ASSERT_EQ(b.UnserializeState(saved, 0), 192);
  b.SerializeState(restored);
  // Re-serialising the restored instance must give back the very same bytes.
  EXPECT_EQ(std::memcmp(saved.GetData(), restored.GetData(), 192), 0);
}

} // namespace
