#pragma once
// The Linux host's run loop. A plug-in asks the host context for it and registers a timer, whose
// callbacks then arrive on the host's UI thread: this is how a plug-in gets its idle ticks.

#include "funknown.h"

namespace Steinberg::Linux {

using FileDescriptor = int;
using TimerInterval = uint64; // milliseconds

class IEventHandler; // file-descriptor callbacks; nothing here watches a descriptor

class ITimerHandler : public FUnknown
{
public:
  virtual void PLUGIN_API onTimer() = 0;

  static constexpr UID iid = InlineUID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
};

class IRunLoop : public FUnknown
{
public:
  virtual tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
  virtual tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) = 0;
  virtual tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
  virtual tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) = 0;

  static constexpr UID iid = InlineUID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
};

} // namespace Steinberg::Linux
