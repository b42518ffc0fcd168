// Instance creation under allocation failure and from several threads at once.

#include "AllocationWatch.h"
#include "Quenvara.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace {

using allocation_watch::Watch;

constexpr int kMaxEvents = 1 << 16;
std::atomic<int> gEventCount{0};
std::atomic<int> gEvents[kMaxEvents]; // thread tag of each watched allocation, in order
std::atomic<bool> gFirstInside{false};
std::atomic<bool> gSecondCallerReady{false};

void LogAllocation(int tag, long allocations)
{
  const int n = gEventCount.fetch_add(1);
  if (n < kMaxEvents)
    gEvents[n] = tag;
  if (tag == 1 && allocations == 1)
  {
    gFirstInside = true;
    // Hold the first construction open until the second caller is at the door, then a while more.
    while (!gSecondCallerReady)
      std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool IsComplete(const iplug::Plugin& plug)
{
  return plug.NParams() == kNumParams && plug.NPresets() == kNumPresets &&
         plug.GetPresetState(kNumPresets - 1) != nullptr && std::string(plug.GetPresetName(6)) == "Max Wide";
}

TEST(MakePlug, AFailedConstructionLeaksNothingAndLeavesTheLockFree)
{
  long allocations;
  {
    Watch watch;
    delete iplug::MakePlug({});
    allocations = watch.Allocations();
    EXPECT_EQ(watch.Live(), 0);
  }
  ASSERT_GT(allocations, 10);

  for (long failAt = 1; failAt <= allocations; failAt++)
  {
    Watch watch(1, failAt);
    EXPECT_THROW(iplug::MakePlug({}), std::bad_alloc) << "allocation " << failAt;
    EXPECT_EQ(watch.Live(), 0) << "leak after failing allocation " << failAt;
  }

  // Another thread must get through: a lock left held would block it (the mutex is recursive, so
  // this thread alone could not tell).
  bool complete = false;
  std::thread([&] {
    std::unique_ptr<iplug::Plugin> plug(iplug::MakePlug({}));
    complete = IsComplete(*plug);
  }).join();
  EXPECT_TRUE(complete);
}

TEST(MakePlug, ConstructionsFromTwoThreadsRunOneAfterTheOther)
{
  allocation_watch::SetHook(LogAllocation);
  std::unique_ptr<iplug::Plugin> first, second;

  std::thread a([&] { Watch watch(1); first.reset(iplug::MakePlug({})); });
  while (!gFirstInside)
    std::this_thread::yield(); // a is inside its construction now
  std::thread b([&] { Watch watch(2); gSecondCallerReady = true; second.reset(iplug::MakePlug({})); });
  a.join();
  b.join();
  allocation_watch::SetHook(nullptr);

  const int n = std::min(gEventCount.load(), kMaxEvents);
  int switches = 0;
  for (int i = 1; i < n; i++)
    switches += gEvents[i] != gEvents[i - 1];
  EXPECT_EQ(gEvents[0], 1);
  EXPECT_EQ(switches, 1) << "constructions overlapped";
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(IsComplete(*first));
  EXPECT_TRUE(IsComplete(*second));
  EXPECT_NE(first.get(), second.get());
}

} // namespace
