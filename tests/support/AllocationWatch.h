#pragma once
// Allocations made through the global operator new, watched per thread. A test program that links
// AllocationWatch.cpp replaces operator new for all of its tests.

#include <functional>

namespace allocation_watch {

/** Watches this thread's allocations while it lives. The tag names the thread to the hook; with
 *  failAt the failAt-th watched allocation throws std::bad_alloc. */
class Watch
{
public:
  explicit Watch(int tag = 1, long failAt = 0);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  /** Watched allocations so far. */
  long Allocations() const;
  /** Watched allocations not deleted yet. */
  long Live() const;
  /** Bytes the watched allocations asked for. */
  long Bytes() const;
};

/** Called at every watched allocation, with the thread's tag and how many it has made so far. It
 *  runs inside operator new, so it must not allocate. */
void SetHook(void (*hook)(int tag, long allocations));

} // namespace allocation_watch
