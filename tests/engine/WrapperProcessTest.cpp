// Host blocks through the VST3 wrapper's process call.

#include "AudioPlug.h"

#include <gtest/gtest.h>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A zero-initialised ProcessData has numSamples 0; even so, process must succeed and leave meters
// to take, at both 32- and 64-bit sample sizes.
TEST(WrapperProcess, AnEmptyHostBlockStillEndsABlock)
{
  for (int32 sampleSize : {kSample32, kSample64})
  {
    SCOPED_TRACE(sampleSize);
    AudioPlug plug;
    float samples32[2] = {};
    double samples64[2] = {};
    float* channels32[] = {&samples32[0], &samples32[1]};
    double* channels64[] = {&samples64[0], &samples64[1]};
    AudioBusBuffers in{}, out{};
    in.numChannels = out.numChannels = 2;
    // Only the pointer array matching symbolicSampleSize is set; the other one stays null.
    if (sampleSize == kSample32)
      in.channelBuffers32 = out.channelBuffers32 = channels32;
    else
      in.channelBuffers64 = out.channelBuffers64 = channels64;
    ProcessData data{};
    data.symbolicSampleSize = sampleSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;

    MeterValues meters;
    EXPECT_EQ(plug.process(data), kResultOk);
    EXPECT_TRUE(plug.TakeMeters(meters));
  }
}

} // namespace
