// The editor has no window of its own in this build's window system yet: a host that offers a
// parent gets none, and the editor stays offscreen.

#include "IPlatformWindow.h"

namespace iplug::igraphics {

std::unique_ptr<IPlatformWindow> MakePlatformWindow(IGraphics&, void*)
{
  return nullptr;
}

} // namespace iplug::igraphics
