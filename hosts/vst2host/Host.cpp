#include "Host.h"

#include "vst2/aeffectx.h"

#include <utility>

namespace vst2host {

VstIntPtr VSTCALLBACK Host::callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float opt)
{
  if (opcode == audioMasterVersion)
    return kVstVersion;
  // Calls made while the entry point runs come with no record, or one whose host slot is still empty.
  auto* host = effect ? reinterpret_cast<Host*>(effect->resvd1) : nullptr;
  if (host)
  {
    std::lock_guard lock(host->mMutex);
    host->mCalls.push_back({opcode, index, opt, std::this_thread::get_id()});
  }
  return 0;
}

std::vector<Host::Call> Host::takeCalls()
{
  std::lock_guard lock(mMutex);
  return std::exchange(mCalls, {});
}

} // namespace vst2host
