#pragma once
// A virtual X server (Xvfb) of the test's own, the host's connection to it, and what a test does
// there as a person would: move the pointer, press buttons and keys through the XTEST extension,
// and read a window's pixels back.

#include <X11/Xlib.h>
#include <cairo.h>

#include <string>
#include <vector>
#include <sys/types.h>

namespace xtest {

class VirtualDisplay
{
public:
  /** Starts Xvfb on a free display number and points DISPLAY at it; throws when it cannot. */
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  Display* display() const { return mDisplay; }

  /** A top-level window of the host, shown at the screen's top left. */
  Window CreateTopLevel(int width, int height);
  /** The windows inside a window: the plug-in's window in the host's. */
  std::vector<Window> Children(Window window) const;
  /** The first of them, 0 when there is none. */
  Window FirstChild(Window window) const;
  /** A window's size in pixels. */
  void Size(Window window, int& width, int& height) const;

  // Synthetic input at a point of a window, in that window's pixels. Each waits until the server
  // has carried it out.
  void MoveTo(Window window, int x, int y);
  void Press(int button = 1);
  void Release(int button = 1);
  void Click(Window window, int x, int y, int button = 1);
  void KeyDown(const char* keysymName);
  void KeyUp(const char* keysymName);
  void Type(const char* keysymName);

  /** The window's pixels as an image surface (RGB24); the caller destroys it. */
  cairo_surface_t* Capture(Window window) const;
  /** The window's pixels as a PNG file: a screenshot. */
  bool WritePNG(Window window, const char* path) const;

private:
  pid_t mServer = -1;
  Display* mDisplay = nullptr;
};

/** Pixels of a captured window that differ from the offscreen editor's surface (ARGB32) by more
 *  than two in a colour channel, as the same pixels drawn in other orders may; −1 when the sizes
 *  differ. */
int DifferingPixels(cairo_surface_t* window, cairo_surface_t* reference);

} // namespace xtest
