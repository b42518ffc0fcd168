#include "HostContext.h"

#include <algorithm>

using namespace Steinberg;

namespace vst3host {

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
  if (!handler || milliseconds == 0)
    return kInvalidArgument;
  mTimers.push_back(handler);
  return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
  std::erase(mTimers, handler);
  return kResultOk;
}

void RunLoop::tick()
{
  const std::vector<Linux::ITimerHandler*> timers = mTimers; // a callback may unregister
  for (Linux::ITimerHandler* timer : timers)
    timer->onTimer();
}

tresult PLUGIN_API HostContext::queryInterface(const TUID iid, void** obj)
{
  if (obj && offersRunLoop && iidEqual(iid, Linux::IRunLoop::iid.data()))
    return runLoop.queryInterface(iid, obj);
  return HostObject::queryInterface(iid, obj);
}

} // namespace vst3host
