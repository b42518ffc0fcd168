#pragma once
// The host's side of the host callback: it answers the interface version and records every other
// call an instance makes, with the thread it came on. An instance finds its Host through the
// record's first host slot, which the host fills after the entry point returns, as Linux hosts do.

#include "vst2/aeffect.h"

#include <mutex>
#include <thread>
#include <vector>

namespace vst2host {

class Host
{
public:
  struct Call
  {
    VstInt32 opcode;
    VstInt32 index;
    float opt;
    std::thread::id thread;
  };

  static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                        void* ptr, float opt);

  /** The calls recorded since the last take, in the order they came. */
  std::vector<Call> takeCalls();

private:
  std::mutex mMutex;
  std::vector<Call> mCalls;
};

} // namespace vst2host
