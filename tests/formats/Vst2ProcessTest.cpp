// Processing as a VST2 host drives it, compared sample for sample with the engine driven directly:
// 32 and 64 bits, separate buffers and in place, and the accumulating call.

#include "Vst2Fixture.h"

namespace vst2test {
namespace {

using ProcessTest = Vst2Test;

// 3000 is not a multiple of 512, 256, 333 or 64, so every run ends with a short block.
constexpr int kFrames = 3000;

struct SetupCase
{
  const char* name;
  float sampleRate;
  int blockSize;
  std::vector<std::pair<int, double>> settings; // parameter, value in display units
};

// Printing only the name keeps failure messages short, without dumping the settings vector.
void PrintTo(const SetupCase& c, std::ostream* os)
{
  *os << c.name;
}

class ProcessAgainstEngine : public Vst2Test, public ::testing::WithParamInterface<SetupCase>
{
protected:
  template <typename Sample>
  void Compare(bool inPlace)
  {
    const SetupCase& c = GetParam();
    // The engine gets the same rate, block size and settings as the started plug-in, so any
    // difference comes from the VST2 path.
    auto plugin = MakeStarted(c.sampleRate, c.blockSize);
    DirectQuenvara engine;
    engine.Setup(c.sampleRate, c.blockSize);
    engine.OnActivate(true);
    for (auto [idx, value] : c.settings)
    {
      plugin->setParameter(idx, Normalized(idx, value));
      engine.SetFromHost(idx, Normalized(idx, value));
    }

    Stereo<Sample> in(kFrames, c.sampleRate), out(kFrames), expected(kFrames);
    // The expected output is computed before the plug-in runs, because in-place processing
    // overwrites in.
    engine.Process(in, expected, c.blockSize);
    if (inPlace)
    {
      // In place, in serves as both inputs and outputs, so the result is read back from in.
      Process(*plugin, in, in, c.blockSize);
      EXPECT_TRUE(in == expected);
    }
    else
    {
      Process(*plugin, in, out, c.blockSize);
      EXPECT_TRUE(out == expected);
      // Rules out a pass where both sides merely copied the input to the output.
      EXPECT_FALSE(out == in) << "the engine changed the signal";
    }
  }
};

TEST_P(ProcessAgainstEngine, With32Bits) { Compare<float>(false); }
TEST_P(ProcessAgainstEngine, With64Bits) { Compare<double>(false); }
TEST_P(ProcessAgainstEngine, With32BitsInPlace) { Compare<float>(true); }
TEST_P(ProcessAgainstEngine, With64BitsInPlace) { Compare<double>(true); }

// The setups vary rate, block size (333 included), bands, widths, trims and output mode.
INSTANTIATE_TEST_SUITE_P(Setups, ProcessAgainstEngine,
  ::testing::Values(SetupCase{"At44k1", 44100.f, 512, {}},
                    SetupCase{"At96kWithWidths", 96000.f, 256, {{kLWidth, 180.}, {kHWidth, 40.}}},
                    SetupCase{"At48kWithTwoBands", 48000.f, 333, {{kBands, 1.}, {kBMono, 150.}, {kIOTrim, -2.5}}},
                    SetupCase{"At48kWithMonoOut", 48000.f, 64, {{kOutput, 1.}, {kLTrim, 1.5}}}),
  [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

// Blocks longer than the block size set go through in pieces, as they do for the engine.
TEST_F(ProcessTest, BlocksLongerThanTheBlockSizeSet)
{
  auto plugin = MakeStarted(44100.f, 64);
  DirectQuenvara engine;
  engine.Setup(44100., 64);
  engine.OnActivate(true);
  Stereo<float> in(kFrames), out(kFrames), expected(kFrames);
  // 64 is set, but 3000 frames go in three 1000-frame calls, each longer than the block size set.
  Process(*plugin, in, out, 1000);
  engine.Process(in, expected, 1000);
  EXPECT_TRUE(out == expected);
}

TEST_F(ProcessTest, AccumulatingCallAddsToTheOutputs)
{
  auto plugin = MakeStarted(44100.f, 512);
  DirectQuenvara engine;
  engine.Setup(44100., 512);
  engine.OnActivate(true);
  Stereo<float> in(kFrames), expected(kFrames);
  // out starts filled through the third constructor argument and is copied to before, so the
  // accumulating call must add the engine's output on top of it.
  Stereo<float> out(kFrames, 44100., 7);
  const Stereo<float> before = out;
  engine.Process(in, expected, 512);
  for (int done = 0; done < kFrames; done += 512)
  {
    const int n = std::min(512, kFrames - done);
    float* inputs[2] = {in.at(0, done), in.at(1, done)};
    float* outputs[2] = {out.at(0, done), out.at(1, done)};
    // Calls the record's accumulating process entry directly, not the fixture's Process helper.
    plugin->effect()->process(plugin->effect(), inputs, outputs, n);
  }
  for (int c = 0; c < 2; c++)
    for (int i = 0; i < kFrames; i++)
      ASSERT_EQ(out.channel[c][i], before.channel[c][i] + expected.channel[c][i]) << c << " " << i;
}

} // namespace
} // namespace vst2test
