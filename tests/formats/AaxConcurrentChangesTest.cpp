// Parameter changes arriving through the AAX module on two threads at once, in bursts: the audio
// thread renders, with host updates of the mid/high crossover (160 Hz and 8 kHz in turn) between
// its blocks; the host's main thread, the plug-in's UI thread with the editor open, updates the
// low/mid crossover and the band count, now and then restores a chunk saved earlier, and ticks
// (TimerWakeup). After each burst, with both threads stopped, one more block and one tick run; then,
// in what the host reads back, three bands keep their crossovers an octave apart, and a steady
// signal sounds as through a fresh instance given the instance's chunk.
//
// The values the plug-in asks the host to set (its pushes) are taken but not set again: the plug-in
// holds them already, and setting them again would run their changes once more, mending what a
// burst left half made before the checks could see it.
//
// The module is loaded with dlopen and shows the test nothing but its exports, so the filters'
// designs, which the VST3 test checks against their parameters, are out of reach here: a filter
// left with another design is heard in the steady signal instead.

#include "AaxFixture.h"
#include "BurstChecks.h"

namespace aaxtest {
namespace {

using formattest::kVoicing;

constexpr int kBlockSize = 64;

class ConcurrentChangesTest : public AaxTest
{
protected:
  void Update(int paramIdx, double normalized)
  {
    instance->parameters().UpdateParameterNormalizedValue(ID(paramIdx).c_str(), normalized);
  }

  void Block()
  {
    float* inputs[2] = {mIn.at(0, 0), mIn.at(1, 0)};
    float* outputs[2] = {mOut.at(0, 0), mOut.at(1, 0)};
    instance->Render(inputs, outputs, kBlockSize);
  }

  /** The host's tick; what the plug-in asked the host to set is taken and left (see above). */
  void Tick()
  {
    instance->parameters().TimerWakeup();
    controller.TakeRequests();
  }

  /** Every value as the host reads it, in display units. */
  std::vector<double> HostValues() const
  {
    std::vector<double> values(kNumParams);
    for (int i = 0; i < kNumParams; i++)
      values[i] = reference.GetParam(i)->FromNormalized(instance->Value(ID(i).c_str()));
    return values;
  }

  /** A steady signal through the instance and through a fresh one given its chunk. */
  double SteadyDifference()
  {
    aaxhost::Controller freshController;
    aaxhost::Instance fresh(*effect, freshController);
    EXPECT_EQ(fresh.Initialize(), AAX_SUCCESS);
    EXPECT_EQ(fresh.SetChunk(instance->Chunk()), AAX_SUCCESS);

    Stereo<float> in(formattest::kSteadyFrames), out(in.frames()), expected(in.frames());
    Render(*instance, in, out, kBlockSize);
    Render(fresh, in, expected, kBlockSize);
    return formattest::SettledDifference(out, expected);
  }

  std::unique_ptr<aaxhost::Instance> instance = MakeInstance();
  DirectQuenvara reference; // the parameters' conversions

private:
  Stereo<float> mIn{kBlockSize}, mOut{kBlockSize};
};

TEST_F(ConcurrentChangesTest, LeaveThePluginAsTheValuesTheHostReadsSay)
{
  int parent = 0;
  ASSERT_NE(instance->gui(), nullptr);
  ASSERT_EQ(instance->gui()->SetViewContainer(&parent), AAX_SUCCESS);
  for (auto [paramIdx, value] : kVoicing)
    Update(paramIdx, reference.GetParam(paramIdx)->ToNormalized(value));
  Tick();
  const std::vector<char> saved = instance->Chunk();
  const double mhLow = reference.GetParam(kMHXovr)->ToNormalized(160.);
  const double mhHigh = reference.GetParam(kMHXovr)->ToNormalized(8000.);

  Bursts threads({
    [&](std::mt19937& random) { // the audio thread: automation between blocks
      for (int n = Between(random, 1, 64), i = 0; i < n; i++)
      {
        Update(kMHXovr, i % 2 ? mhHigh : mhLow);
        Block();
      }
    },
    [&](std::mt19937& random) { // the host's main thread: its own controls, restores and ticks
      for (int n = Between(random, 1, 256), i = 0; i < n; i++)
      {
        Update(kLMXovr, Between(random, 0, 100) / 100.);
        if (i % 32 == 31)
          Update(kBands, Between(random, 0, 2) / 2.);
        if (Between(random, 0, 99) == 0)
          instance->SetChunk(saved);
        if (i % 8 == 0)
          Tick();
      }
    },
  });

  formattest::RunBursts(threads, 300, [&] {
    Block();
    Tick();
    return formattest::OctaveRuleFault(HostValues()) + formattest::SteadyFault(SteadyDifference());
  });
}

} // namespace
} // namespace aaxtest
