#pragma once
// The Linux host's run loop. A plug-in asks the host context (or an editor's frame) for it and
// registers a timer and the descriptors it watches, whose callbacks then arrive on the host's UI
// thread: this is how a plug-in gets its idle ticks and its window's events.

#include "funknown.h"

namespace Steinberg::Linux {

using FileDescriptor = int;
using TimerInterval = uint64; // milliseconds

/** Called on the host's UI thread when a registered descriptor becomes readable. */
class IEventHandler : public FUnknown
{
public:
  virtual void PLUGIN_API onFDIsSet(FileDescriptor fd) = 0;

  static constexpr UID iid = InlineUID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
};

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
