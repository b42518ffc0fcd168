// An allocation that fails while the host sets the plug-in up or moves its state leaves the plug-in
// as it was, and reaches the host as a result code rather than an exception.

#include "AllocationWatch.h"
#include "AudioPlug.h"
#include "vst3host/MemoryStream.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(AllocationFailure, ABlockSizeThatCannotBeAllocatedKeepsTheEarlierOne)
{
  constexpr int kFrames = 3000;
  AudioPlug plug, reference;
  plug.SetBlockSize(256);
  {
    allocation_watch::Watch watch(1, 1);
    EXPECT_THROW(plug.SetBlockSize(4096), std::bad_alloc);
  }
  EXPECT_EQ(plug.GetBlockSize(), 256);

  // A block longer than the old scratch channels still goes through them in pieces.
  const StereoBuffer signal = MakeSignal(Signal::Wide, kFrames);
  std::vector<float> l(signal.l.begin(), signal.l.end()), r(signal.r.begin(), signal.r.end());
  StereoBuffer asDoubles(kFrames);
  asDoubles.l.assign(l.begin(), l.end());
  asDoubles.r.assign(r.begin(), r.end());
  const StereoBuffer expected = reference.Process(asDoubles);
  float* channels[] = {l.data(), r.data()};
  plug.ProcessBuffers(channels, channels, kFrames);
  for (int i = 0; i < kFrames; i++)
    ASSERT_EQ(l[i], static_cast<float>(expected.l[i])) << i;
}

TEST(AllocationFailure, SetupProcessingAnswersOutOfMemoryAndKeepsTheEarlierSetup)
{
  AudioPlug plug;
  ProcessSetup setup{kRealtime, kSample32, 256, 48000.};
  ASSERT_EQ(plug.setupProcessing(setup), kResultOk);

  ProcessSetup larger{kRealtime, kSample32, 4096, 96000.};
  tresult result;
  {
    allocation_watch::Watch watch(1, 1);
    result = plug.setupProcessing(larger);
  }
  EXPECT_EQ(result, kOutOfMemory);
  EXPECT_EQ(plug.GetBlockSize(), 256);
  EXPECT_EQ(plug.GetSampleRate(), 48000.);
}

TEST(AllocationFailure, StateCallsAnswerOutOfMemory)
{
  AudioPlug plug;
  vst3host::MemoryStream saved;
  ASSERT_EQ(plug.getState(&saved), kResultOk);

  // Every allocation each call makes fails in turn, until the call makes it through.
  for (bool writing : {true, false})
  {
    tresult result = kOutOfMemory;
    for (long failAt = 1; result == kOutOfMemory; failAt++)
    {
      SCOPED_TRACE(testing::Message() << (writing ? "getState" : "setState") << ", allocation " << failAt);
      vst3host::MemoryStream stream(writing ? std::vector<char>{} : saved.bytes());
      allocation_watch::Watch watch(1, failAt);
      result = writing ? plug.getState(&stream) : plug.setState(&stream);
      ASSERT_TRUE(result == kOutOfMemory || result == kResultOk) << result;
      ASSERT_LT(failAt, 100);
    }
  }
}

// Whatever block size a host names, the scratch channels stay small: longer blocks go through them
// in pieces.
TEST(AllocationFailure, AnyBlockSizeTakesBoundedMemory)
{
  AudioPlug plug;
  {
    allocation_watch::Watch watch;
    plug.SetBlockSize(1 << 24);
    EXPECT_LE(watch.Bytes(), 1 << 20);
  }
  EXPECT_EQ(plug.GetBlockSize(), 1 << 24);
}

} // namespace
