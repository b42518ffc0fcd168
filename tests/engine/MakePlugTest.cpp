// Instance creation under allocation failure and from several threads at once. Allocations are
// watched through the global operator new, so this file runs in a test program of its own.

#include "Quenvara.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

thread_local int tThreadTag = 0;         // 0: allocations not watched on this thread
thread_local long tFailAt = 0;           // throw at this watched allocation (1-based); 0: never
thread_local long tAllocations = 0;      // watched allocations so far
thread_local long tLive = 0;             // watched allocations minus their deletions

constexpr int kMaxEvents = 1 << 16;
std::atomic<int> gEventCount{0};
std::atomic<int> gEvents[kMaxEvents];    // thread tag of each watched allocation, in order
std::atomic<bool> gPauseFirstOfTag1{false};
std::atomic<bool> gSecondCallerReady{false};

void* Allocate(std::size_t size)
{
  if (tThreadTag)
  {
    if (++tAllocations == tFailAt)
      throw std::bad_alloc();
    const int n = gEventCount.fetch_add(1);
    if (n < kMaxEvents)
      gEvents[n] = tThreadTag;
    if (tThreadTag == 1 && tAllocations == 1 && gPauseFirstOfTag1.exchange(false))
    {
      // Hold the first construction open until the second caller is at the door, then a while more.
      while (!gSecondCallerReady)
        std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    tLive++;
  }
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { if (p && tThreadTag) tLive--; std::free(p); }
void operator delete[](void* p) noexcept { if (p && tThreadTag) tLive--; std::free(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete[](p); }

namespace {

struct Watched
{
  explicit Watched(int tag, long failAt = 0) { tThreadTag = tag; tFailAt = failAt; tAllocations = 0; tLive = 0; }
  ~Watched() { tThreadTag = 0; tFailAt = 0; }
};

bool IsComplete(const iplug::Plugin& plug)
{
  return plug.NParams() == kNumParams && plug.NPresets() == kNumPresets &&
         plug.GetPresetState(kNumPresets - 1) != nullptr && std::string(plug.GetPresetName(6)) == "Max Wide";
}

TEST(MakePlug, AFailedConstructionLeaksNothingAndLeavesTheLockFree)
{
  long allocations;
  {
    Watched watch(1);
    delete iplug::MakePlug({});
    allocations = tAllocations;
    EXPECT_EQ(tLive, 0);
  }
  ASSERT_GT(allocations, 10);

  for (long failAt = 1; failAt <= allocations; failAt++)
  {
    Watched watch(1, failAt);
    EXPECT_THROW(iplug::MakePlug({}), std::bad_alloc) << "allocation " << failAt;
    EXPECT_EQ(tLive, 0) << "leak after failing allocation " << failAt;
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
  gEventCount = 0;
  gSecondCallerReady = false;
  gPauseFirstOfTag1 = true;
  std::unique_ptr<iplug::Plugin> first, second;

  std::thread a([&] { Watched watch(1); first.reset(iplug::MakePlug({})); });
  while (gPauseFirstOfTag1)
    std::this_thread::yield(); // a is inside its construction now
  std::thread b([&] { Watched watch(2); gSecondCallerReady = true; second.reset(iplug::MakePlug({})); });
  a.join();
  b.join();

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
