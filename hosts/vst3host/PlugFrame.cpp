/*
 * Answers IRunLoop queries with the host's run loop. A resize request is recorded, then the window
 * is fitted, and the view's onSize result becomes the result of resizeView.
 */
#include "PlugFrame.h"

using namespace Steinberg;

namespace vst3host {

tresult PLUGIN_API PlugFrame::queryInterface(const TUID iid, void** obj)
{
  if (obj && iidEqual(iid, Linux::IRunLoop::iid.data()))
    return mRunLoop.queryInterface(iid, obj);
  return HostObject::queryInterface(iid, obj);
}

tresult PLUGIN_API PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (!view || !newSize)
    return kInvalidArgument;
  // The request is recorded before the window is fitted, so the list holds it even when no
  // fitWindow is set.
  resizeRequests.push_back(*newSize);
  if (fitWindow)
    fitWindow(*newSize);
  return view->onSize(newSize);
}

} // namespace vst3host
