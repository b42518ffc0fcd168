/*
 * Replaces the global new and delete so that a Watch can count one thread's allocations, their
 * live count and their requested bytes, and can make a chosen allocation throw. The counters are
 * thread-local, so each thread is watched on its own. The hook is shared by all threads and is
 * called on every watched allocation.
 */
#include "AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local int tTag = 0;          // 0: not watched on this thread
thread_local long tFailAt = 0;      // 0: never fail
thread_local long tAllocations = 0;
thread_local long tLive = 0;
thread_local long tBytes = 0;
std::atomic<void (*)(int, long)> gHook{nullptr};

void* Allocate(std::size_t size)
{
  if (tTag)
  {
    // The counter is incremented first, so failAt = 3 fails the third allocation. With failAt = 0
    // nothing ever fails, since the count is at least 1 here. A failed allocation still counts but
    // is never live.
    if (++tAllocations == tFailAt)
      throw std::bad_alloc();
    if (auto hook = gHook.load())
      hook(tTag, tAllocations);
    tLive++;
    tBytes += static_cast<long>(size);
  }
  // malloc(0) may return null, so a zero-byte request asks for one byte and a success is not
  // reported as a failure.
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}

void Free(void* p) noexcept
{
  // Only a delete made while watching lowers the live count.
  if (p && tTag)
    tLive--;
  std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }

namespace allocation_watch {

// Starting a watch resets all three counters for this thread.
Watch::Watch(int tag, long failAt)
{
  tTag = tag;
  tFailAt = failAt;
  tAllocations = 0;
  tLive = 0;
  tBytes = 0;
}

// The counts stay readable after the watch ends. Only the watching itself and the failure point
// are cleared.
Watch::~Watch()
{
  tTag = 0;
  tFailAt = 0;
}

long Watch::Allocations() const { return tAllocations; }
long Watch::Live() const { return tLive; }
long Watch::Bytes() const { return tBytes; }

void SetHook(void (*hook)(int tag, long allocations)) { gHook = hook; }

} // namespace allocation_watch
