#pragma once
// A VST3 instance of Quenvara made as a host makes one, through the module's own factory, which is
// linked into the fuzz target rather than loaded: libFuzzer then sees the coverage of every call
// in one process, and the leak checker every object an input leaves behind.

#include "Quenvara.h"
#include "vst3host/ComponentHandler.h"
#include "vst3host/HostContext.h"
#include "vst3host/PluginInstance.h"

namespace fuzz {

class Vst3Instance
{
public:
  static constexpr int kMaxBlockSize = 1024;

  /** Created, initialised, set up at 44.1 kHz for 32-bit blocks and started. */
  Vst3Instance();

  vst3host::PluginInstance& host() { return *mPlugin; }
  /** One period of the host's run loop: the plug-in's UI tick. */
  void tick() { mContext.runLoop.tick(); }
  /** The same object as the host sees, as the plug-in class. */
  Quenvara& plug() { return *mPlug; }

private:
  vst3host::HostContext mContext;
  vst3host::ComponentHandler mHandler;
  std::unique_ptr<vst3host::PluginInstance> mPlugin;
  Quenvara* mPlug = nullptr;
};

} // namespace fuzz
