#pragma once
// The window an editor draws onto inside a host's window: what a graphics object and a format
// wrapper need of it, whatever the window system. Everything runs on the UI thread.

#include "IGraphicsStructs.h"

#include <memory>
#include <vector>

namespace iplug::igraphics {

class IGraphics;

class IPlatformWindow
{
public:
  virtual ~IPlatformWindow() = default;

  /** The window's own handle, as the host's toolkit names it. */
  virtual void* GetHandle() const = 0;
  /** A descriptor that becomes readable when events wait, for a host's run loop; −1 if none. */
  virtual int GetEventFD() const = 0;
  /** Takes every event waiting and hands it to the graphics object. */
  virtual void ProcessEvents() = 0;
  /** Copies these rectangles (in pixels) of the graphics object's surface onto the window. */
  virtual void Present(const std::vector<IRECT>& pixelRects) = 0;
  /** The graphics object's size in pixels has changed. */
  virtual void SetSize(int pixelWidth, int pixelHeight) = 0;
  /** The keyboard is wanted, for a text field. */
  virtual void TakeFocus() = 0;
  /** The text field has closed: the keyboard goes back to the host's window. */
  virtual void ReleaseFocus() = 0;
};

/** A window of this platform for g, a child of the host's window pParent; null when it cannot be
 *  made (no window system, or a parent that does not exist). */
std::unique_ptr<IPlatformWindow> MakePlatformWindow(IGraphics& g, void* pParent);

} // namespace iplug::igraphics
