// The host's 32- and 64-bit buffers through ProcessBlock's 64-bit channels.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFrames = 1000;

// Each float run must match a double run on the same samples, cast back to float.
TEST(ProcessBuffers, FloatBuffers)
{
  struct Case
  {
    bool inPlace;
    int blockSize;
  };
  // A block size below the host's block makes the scratch channels take it in pieces.
  const Case cases[] = {{false, 1024}, {true, 1024}, {false, 64}, {true, 64}};
  const StereoBuffer signal = MakeSignal(Signal::Wide, kFrames);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "in place " << c.inPlace << ", block size " << c.blockSize);
    std::vector<float> inL(signal.l.begin(), signal.l.end()), inR(signal.r.begin(), signal.r.end());
    std::vector<float> outL(kFrames), outR(kFrames);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};

    AudioPlug plug, reference;
    plug.SetBlockSize(c.blockSize);
    // The reference gets the float samples widened to double, so both runs start from identical
    // values.
    StereoBuffer asDoubles(kFrames);
    asDoubles.l.assign(inL.begin(), inL.end());
    asDoubles.r.assign(inR.begin(), inR.end());
    const StereoBuffer expected = reference.Process(asDoubles);

    // In place, the output pointers are the input ones, so the results are read back from inL and
    // inR.
    plug.ProcessBuffers(inputs, c.inPlace ? inputs : outputs, kFrames);
    const std::vector<float>& l = c.inPlace ? inL : outL;
    const std::vector<float>& r = c.inPlace ? inR : outR;
    for (int i = 0; i < kFrames; i++)
    {
      ASSERT_EQ(l[i], static_cast<float>(expected.l[i])) << i;
      ASSERT_EQ(r[i], static_cast<float>(expected.r[i])) << i;
    }
  }
}

TEST(ProcessBuffers, DoubleBuffers)
{
  const StereoBuffer signal = MakeSignal(Signal::Wide, kFrames);
  for (bool inPlace : {false, true})
  {
    SCOPED_TRACE(inPlace);
    AudioPlug plug, reference;
    const StereoBuffer expected = reference.Process(signal);
    StereoBuffer in = signal, out(kFrames);
    double* inputs[] = {in.l.data(), in.r.data()};
    double* outputs[] = {out.l.data(), out.r.data()};
    plug.ProcessBuffers(inputs, inPlace ? inputs : outputs, kFrames);
    const StereoBuffer& result = inPlace ? in : out;
    // Double buffers must reproduce Process exactly, with no rounding step in between.
    EXPECT_EQ(result.l, expected.l);
    EXPECT_EQ(result.r, expected.r);
  }
}

TEST(ProcessBuffers, AnEmptyFloatBlockStillEndsABlock)
{
  AudioPlug plug;
  // Null channel pointers with zero frames must be accepted. The block still counts as ended, so
  // the meters become ready.
  float* none[] = {nullptr, nullptr};
  plug.ProcessBuffers(none, none, 0);
  EXPECT_TRUE(plug.mMetersReady);
}

} // namespace
