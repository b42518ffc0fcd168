/*
 * Implements the run loop and the context that offers it. Registering only records a handler, and
 * nothing fires until the host calls tick for timers or dispatch for descriptors. The context
 * hands out the run loop on an IRunLoop query only while offersRunLoop is set; every other query
 * goes to the base object.
 */
#include "HostContext.h"

#include <poll.h>

#include <algorithm>

using namespace Steinberg;

namespace vst3host {

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
  // The interval is checked only for zero and is not kept: every registered timer fires once per
  // tick, whatever its period.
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

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
  // A descriptor already in the list is refused even for the same handler, so each fd has exactly
  // one handler.
  if (!handler || fd < 0 ||
      std::any_of(mEventHandlers.begin(), mEventHandlers.end(), [fd](const EventHandler& h) { return h.fd == fd; }))
    return kInvalidArgument;
  mEventHandlers.push_back({handler, fd});
  return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
  std::erase_if(mEventHandlers, [handler](const EventHandler& h) { return h.handler == handler; });
  return kResultOk;
}

bool RunLoop::dispatch(int timeoutMs)
{
  std::vector<pollfd> fds;
  for (const EventHandler& h : mEventHandlers)
    fds.push_back({h.fd, POLLIN, 0});
  // With no descriptors registered, this returns false at once without waiting out the timeout; a
  // poll error also gives false.
  if (fds.empty() || poll(fds.data(), fds.size(), timeoutMs) <= 0)
    return false;
  const std::vector<EventHandler> handlers = mEventHandlers; // a callback may unregister
  // fds was built from mEventHandlers in the same order, so fds[i] matches handlers[i] even if a
  // callback changes the list.
  for (size_t i = 0; i < fds.size(); i++)
    if (fds[i].revents)
      handlers[i].handler->onFDIsSet(handlers[i].fd);
  return true;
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
