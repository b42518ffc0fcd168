// The audio thread allocates nothing. Allocations are counted through the global operator new, so
// this file runs in a test program of its own.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

thread_local bool tCounting = false;
thread_local int tAllocations = 0;

void* Allocate(std::size_t size)
{
  if (tCounting)
    tAllocations++;
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(AudioThread, ProcessingAllocatesNothing)
{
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

  tCounting = true;
  plug.ProcessBuffers(doubleIn, doubleOut, kFrames);
  plug.ProcessBuffers(floatIn, floatOut, kFrames);
  plug.ProcessBuffers(floatIn, floatIn, kFrames);
  plug.TakeMeters(meters);
  tCounting = false;
  EXPECT_EQ(tAllocations, 0);
}

} // namespace
