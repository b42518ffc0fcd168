/*
 * Checks presets and saved state on a bare plug-in base with three parameters. A preset's state is
 * the parameters' raw doubles in index order, so ValuesIn can read it straight back. Presets are
 * built over the current values and clamped only when recalled. State loading either rejects the
 * whole chunk or applies each finite value after clamping and rounding it.
 */
#include "iplug/IPlugPluginBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace iplug;

namespace {

constexpr Config kConfig{.nParams = 3, .nPresets = 3, .channelIOStr = "2-2", .pluginName = "Test",
                         .productName = "Test", .mfrName = "Test", .bundleID = ""};

/** Three parameters: an enumeration, a stepped-display double and a wide double. */
class ThreeParams : public IPluginBase
{
public:
  ThreeParams() : IPluginBase(kConfig)
  {
    GetParam(0)->InitEnum("Mode", 0, 3, "", 0, "", "A", "B", "C");
    GetParam(1)->InitDouble("Gain", 0., -6., 6., 0.1, "dB");
    GetParam(2)->InitDouble("Freq", 100., 20., 20000., 1., "Hz", 0, "", IParam::ShapeExp());
  }

  std::vector<double> Values() const
  {
    return {GetParam(0)->Value(), GetParam(1)->Value(), GetParam(2)->Value()};
  }
};

// Appends each double's raw bytes, building a chunk laid out the way the state is.
IByteChunk ChunkOf(std::initializer_list<double> values)
{
  IByteChunk chunk;
  for (double v : values)
    chunk.Put(&v);
  return chunk;
}

std::vector<double> ValuesIn(const IByteChunk& chunk)
{
  // Truncates to whole doubles, so a ragged tail is dropped.
  std::vector<double> values(chunk.Size() / sizeof(double));
  std::memcpy(values.data(), chunk.GetData(), values.size() * sizeof(double));
  return values;
}

TEST(Presets, NamedPairsOverTheCurrentValuesInEmptySlots)
{
  ThreeParams plug;
  plug.MakeDefaultPreset("Default", 1);
  plug.GetParam(1)->Set(2.5);
  // Two pairs (index 0 to 2, index 2 to 25000.5) laid over the current values. Gain keeps the 2.5
  // set just before.
  plug.MakePresetFromNamedParams("Named", 2, 0, 2, 2, 25000.5);
  // Indices 7 and -1 match no parameter, so this preset is just the current values.
  plug.MakePresetFromNamedParams("Stray", 2, 7, 1, -1, 3.);

  EXPECT_STREQ(plug.GetPresetName(0), "Default");
  EXPECT_EQ(ValuesIn(*plug.GetPresetState(0)), (std::vector<double>{0., 0., 100.}));
  EXPECT_STREQ(plug.GetPresetName(1), "Named");
  EXPECT_EQ(ValuesIn(*plug.GetPresetState(1)), (std::vector<double>{2., 2.5, 25000.5})) << "stored as passed";
  EXPECT_STREQ(plug.GetPresetName(2), "Stray");
  EXPECT_EQ(ValuesIn(*plug.GetPresetState(2)), (std::vector<double>{0., 2.5, 100.})) << "unknown indices ignored";

  // All three slots are full, so nothing is written.
  plug.MakePresetFromNamedParams("No room", 1, 0, 1);
  EXPECT_STREQ(plug.GetPresetName(2), "Stray");
}

TEST(Presets, RecallConstrainsAndEnsureFillsBlankSlots)
{
  ThreeParams plug;
  plug.MakePresetFromNamedParams("Far", 1, 2, 25000.5);
  plug.EnsureDefaultPreset();
  EXPECT_TRUE(plug.RestorePreset(0));
  // The preset stored 25000.5, but recall clamps it to the 20000 Hz maximum.
  EXPECT_EQ(plug.Values(), (std::vector<double>{0., 0., 20000.}));
  EXPECT_STREQ(plug.GetPresetName(2), "Empty");
  EXPECT_NE(plug.GetPresetState(2), nullptr);
  // Only slots 0 to 2 exist.
  EXPECT_FALSE(plug.RestorePreset(3));
}

TEST(State, RoundTripIsBitExact)
{
  ThreeParams a, b;
  a.GetParam(0)->Set(2.);
  a.GetParam(1)->Set(-0.1234567890123);
  a.GetParam(2)->Set(1234.5678901234);
  IByteChunk saved, again;
  a.SerializeState(saved);
  ASSERT_EQ(saved.Size(), 3 * 8);
  // The return value is the position after the last value read: 0 + 3 × 8 = 24.
  EXPECT_EQ(b.UnserializeState(saved, 0), 24);
  b.SerializeState(again);
  EXPECT_EQ(std::memcmp(saved.GetData(), again.GetData(), 24), 0);
}

TEST(State, BadStatesLoseNothing)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::vector<double> before{1., 1.5, 440.};
  // Every failure returns -1 and leaves all three values untouched. For example, a start of 8 in a
  // 24-byte chunk leaves only two values. A non-finite value skips only its own parameter.
  // In-range handling rounds 1.6 to item 2 and clamps -60 to -6 and 1e9 to 20000.
  struct { const char* what; IByteChunk chunk; int startPos; int result; std::vector<double> after; } cases[] = {
    {"empty", ChunkOf({}), 0, -1, before},
    {"one value short", ChunkOf({2., 2.}), 0, -1, before},
    {"short after the start", ChunkOf({9., 2., 2.}), 8, -1, before},
    {"negative start", ChunkOf({2., 2., 2.}), -8, -1, before},
    {"non-finite values", ChunkOf({nan, inf, 880.}), 0, 24, {1., 1.5, 880.}},
    {"out of range and between items", ChunkOf({1.6, -60., 1e9}), 0, 24, {2., -6., 20000.}},
  };
  for (auto& c : cases)
  {
    ThreeParams plug;
    for (int i = 0; i < 3; i++)
      plug.GetParam(i)->Set(before[i]);
    EXPECT_EQ(plug.UnserializeState(c.chunk, c.startPos), c.result) << c.what;
    EXPECT_EQ(plug.Values(), c.after) << c.what;
  }
}

} // namespace
