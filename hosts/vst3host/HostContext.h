#pragma once
// The host context handed to initialize, and the run loop a Linux host offers through it. The run
// loop's timers fire only when the host ticks it, and its descriptors are watched only when the host
// dispatches them, on the host's UI thread: deterministic for tests.

#include "HostObject.h"
#include "vst3/irunloop.h"

#include <vector>

namespace vst3host {

class RunLoop : public HostObject<Steinberg::Linux::IRunLoop>
{
public:
  /** A second handler for a descriptor already watched is refused, as Ardour refuses it. */
  Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                     Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                              Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  /** One period of every registered timer. */
  void tick();
  /** Waits up to timeoutMs for a watched descriptor to become readable and calls its handler;
   *  false when none did. */
  bool dispatch(int timeoutMs);
  int timerCount() const { return static_cast<int>(mTimers.size()); }
  int eventHandlerCount() const { return static_cast<int>(mEventHandlers.size()); }

private:
  struct EventHandler
  {
    Steinberg::Linux::IEventHandler* handler;
    Steinberg::Linux::FileDescriptor fd;
  };
  std::vector<Steinberg::Linux::ITimerHandler*> mTimers;
  std::vector<EventHandler> mEventHandlers;
};

/** Answers FUnknown and IRunLoop; anything else is refused as a Linux host refuses it. */
class HostContext : public HostObject<Steinberg::FUnknown>
{
public:
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;

  RunLoop runLoop;
  /** Off: a host that offers its run loop only to an open editor, as Ardour 7 does. */
  bool offersRunLoop = true;
};

} // namespace vst3host
