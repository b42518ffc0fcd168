// The meter values cross from the audio thread to the UI thread whole, and the audio thread never waits.

#include "AudioPlug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

TEST(LatestValue, ReadsAreNeverTorn)
{
  struct Record
  {
    std::uint32_t a, b, c, d;
  };
  constexpr std::uint32_t kLast = 100000;
  // Stores k in all four fields at once. A load whose fields disagree was read while half written.
  LatestValue<Record> value;
  value.Store({0, 0, 0, 0});
  std::thread writer([&] {
    for (std::uint32_t k = 1; k <= kLast; k++)
      value.Store({k, k, k, k});
  });

  std::uint32_t seen = 0, torn = 0, backwards = 0;
  // Spins until the final store shows up, so the writer's whole run is read against.
  while (seen != kLast)
  {
    const Record r = value.Load();
    torn += r.a != r.b || r.a != r.c || r.a != r.d;
    // A value older than one already seen counts as going backwards.
    backwards += r.a < seen;
    seen = r.a;
  }
  writer.join();
  EXPECT_EQ(torn, 0u);
  EXPECT_EQ(backwards, 0u);
}

TEST(Meters, TakenOnTheUIThreadWhileTheAudioThreadProcesses)
{
  AudioPlug plug;
  const StereoBuffer block = MakeSignal(Signal::Wide, 256);
  std::atomic<bool> done = false;
  // Processes 400 blocks while this thread polls the meters concurrently.
  std::thread audio([&] {
    for (int i = 0; i < 400; i++)
      plug.Process(block);
    done = true;
  });

  int taken = 0;
  MeterValues meters;
  // Keeps polling after the audio thread ends while meters are still ready, so the last block's
  // values are taken too.
  while (!done || plug.mMetersReady)
    if (plug.TakeMeters(meters))
    {
      taken++;
      EXPECT_GE(meters.correlation, -1.f);
      EXPECT_LE(meters.correlation, 1.f);
      // Every band's minimum gain must be positive and at most unity.
      for (float gain : meters.bandMinGain)
        EXPECT_TRUE(gain > 0.f && gain <= 1.f) << gain;
    }
  audio.join();
  EXPECT_GT(taken, 0);
}

} // namespace
