#pragma once
// The host's frame around an editor view. Like Ardour's, it offers the host's run loop to the view,
// and on a resize request from the view it fits the host's window and calls the view's onSize
// before returning.

#include "HostContext.h"
#include "HostObject.h"
#include "vst3/iplugview.h"

#include <functional>
#include <vector>

namespace vst3host {

class PlugFrame : public HostObject<Steinberg::IPlugFrame>
{
public:
  explicit PlugFrame(RunLoop& runLoop) : mRunLoop(runLoop) {}

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  /** Fits the host's window to a size the view asked for. */
  std::function<void(const Steinberg::ViewRect&)> fitWindow;
  /** Every size the view asked for, in order. */
  std::vector<Steinberg::ViewRect> resizeRequests;

private:
  RunLoop& mRunLoop;
};

} // namespace vst3host
