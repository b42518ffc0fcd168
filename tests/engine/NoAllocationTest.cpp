// The audio thread allocates nothing.

#include "AllocationWatch.h"
#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AudioThread, ProcessingAllocatesNothing)
{
  // 3000 frames at a block size of 512 make ProcessBuffers work in several pieces.
  constexpr int kFrames = 3000; // longer than the block size set
  AudioPlug plug;
  plug.SetBlockSize(512);
  const StereoBuffer signal = MakeSignal(Signal::Wide, kFrames);
  StereoBuffer in = signal, out(kFrames);
  std::vector<float> inL(signal.l.begin(), signal.l.end()), inR(signal.r.begin(), signal.r.end());
  std::vector<float> outL(kFrames), outR(kFrames);
  double* doubleIn[] = {in.l.data(), in.r.data()};
  double* doubleOut[] = {out.l.data(), out.r.data()};
  float* floatIn[] = {inL.data(), inR.data()};
  float* floatOut[] = {outL.data(), outR.data()};
  MeterValues meters;

  // Counts from here on only, so the buffer setup above is not counted.
  allocation_watch::Watch watch;
  plug.ProcessBuffers(doubleIn, doubleOut, kFrames);
  plug.ProcessBuffers(floatIn, floatOut, kFrames);
  // The float path is run both with separate buffers and in place, since each uses the scratch
  // channels differently.
  plug.ProcessBuffers(floatIn, floatIn, kFrames);
  plug.TakeMeters(meters);
  EXPECT_EQ(watch.Allocations(), 0);
}

} // namespace
