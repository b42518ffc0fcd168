#pragma once
// The objects the module has made for the host and not yet seen deleted: while any lives, the
// module must stay loaded.

#include <atomic>

class AAX_CObjectCount
{
public:
  static int Live() { return sLive; }

protected:
  AAX_CObjectCount() { ++sLive; }
  ~AAX_CObjectCount() { --sLive; }
  AAX_CObjectCount(const AAX_CObjectCount&) = delete;
  AAX_CObjectCount& operator=(const AAX_CObjectCount&) = delete;

private:
  static inline std::atomic<int> sLive{0};
};
