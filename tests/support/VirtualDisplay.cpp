/*
 * Starts a private Xvfb server and drives it as a user would. The constructor forks Xvfb, learns
 * the display number it picked through a pipe, exports it as DISPLAY, opens one connection and
 * requires the XTEST extension. The destructor closes that connection, then stops and reaps the
 * server. The input methods post synthetic motion, button and key events through XTEST and call
 * XSync, so the server has handled each one before they return. Capture reads a window back with
 * XGetImage into a cairo RGB24 surface, which DifferingPixels compares with a reference drawing.
 */
#include "VirtualDisplay.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace xtest {

VirtualDisplay::VirtualDisplay()
{
  // Xvfb writes the display number it chose to the descriptor once it accepts connections.
  int fds[2];
  if (pipe(fds) != 0)
    throw std::runtime_error("pipe failed");
  // The write end's descriptor number, as text, is the argument Xvfb's -displayfd expects.
  const std::string displayFd = std::to_string(fds[1]);
  mServer = fork();
  if (mServer == 0)
  {
    // The server goes when the test does, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The child keeps only the write end, which Xvfb inherits across exec.
    close(fds[0]);
    // Screen 0 is 1600x1000 at depth 24; execlp searches PATH for the program.
    execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit leaves the parent's buffers and atexit handlers alone,
    // and the exit closes the write end, so the parent's read ends with nothing.
    _exit(127);
  }
  const bool spawned = mServer > 0;
  // Once the parent drops its write end, the read loop ends at end-of-file if the child dies
  // before writing, instead of blocking forever.
  close(fds[1]);
  std::string number;
  char c = 0;
  // Reads one byte at a time up to the newline: "1\n" gives "1" and the name ":1".
  while (spawned && read(fds[0], &c, 1) == 1 && c != '\n')
    number += c;
  close(fds[0]);
  if (!spawned || number.empty())
    throw std::runtime_error("could not start Xvfb (apt-get install xvfb)");
  const std::string name = ":" + number;
  // Overwrites any DISPLAY already set, so clients started later, such as the command the
  // with-virtual-display wrapper runs, connect here.
  setenv("DISPLAY", name.c_str(), 1);
  mDisplay = XOpenDisplay(name.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (!mDisplay || !XTestQueryExtension(mDisplay, &event, &error, &major, &minor))
    throw std::runtime_error("no XTEST on " + name);
}

VirtualDisplay::~VirtualDisplay()
{
  // The connection is closed before the server is signalled.
  if (mDisplay)
    XCloseDisplay(mDisplay);
  if (mServer > 0)
  {
    kill(mServer, SIGTERM);
    // Reaps the server so no zombie is left.
    waitpid(mServer, nullptr, 0);
  }
}

Window VirtualDisplay::CreateTopLevel(int width, int height)
{
  // Placed at the root's origin, with no border and a background pixel of 0.
  const Window window = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, width, height, 0, 0, 0);
  XMapWindow(mDisplay, window);
  // Waits until the server has created and mapped the window, so a query that follows sees it.
  XSync(mDisplay, False);
  return window;
}

std::vector<Window> VirtualDisplay::Children(Window window) const
{
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  // XQueryTree lists children in stacking order, bottom-most first. If it fails, n stays 0 and the
  // result is empty.
  XQueryTree(mDisplay, window, &root, &parent, &children, &n);
  // Copies the Xlib-owned array so it can be freed at once.
  std::vector<Window> result(children, children + n);
  if (children)
    XFree(children);
  return result;
}

Window VirtualDisplay::FirstChild(Window window) const
{
  const std::vector<Window> children = Children(window);
  return children.empty() ? 0 : children.front();
}

void VirtualDisplay::Size(Window window, int& width, int& height) const
{
  Window root = 0;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  // Position, border width and depth are read and dropped; the size excludes the border.
  XGetGeometry(mDisplay, window, &root, &x, &y, &w, &h, &border, &depth);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

void VirtualDisplay::MoveTo(Window window, int x, int y)
{
  int rootX = 0, rootY = 0;
  Window child = 0;
  // XTest motion takes root coordinates: a window at (100, 50) turns (10, 20) into (110, 70).
  XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rootX, rootY, CurrentTime);
  XSync(mDisplay, False);
}

void VirtualDisplay::Press(int button)
{
  XTestFakeButtonEvent(mDisplay, static_cast<unsigned>(button), True, CurrentTime);
  XSync(mDisplay, False);
}

void VirtualDisplay::Release(int button)
{
  XTestFakeButtonEvent(mDisplay, static_cast<unsigned>(button), False, CurrentTime);
  XSync(mDisplay, False);
}

void VirtualDisplay::Click(Window window, int x, int y, int button)
{
  MoveTo(window, x, y);
  Press(button);
  Release(button);
}

void VirtualDisplay::KeyDown(const char* keysymName)
{
  // A keysym name such as "Return" becomes a keysym, then the keycode the server maps it to.
  XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, XStringToKeysym(keysymName)), True, CurrentTime);
  XSync(mDisplay, False);
}

void VirtualDisplay::KeyUp(const char* keysymName)
{
  XTestFakeKeyEvent(mDisplay, XKeysymToKeycode(mDisplay, XStringToKeysym(keysymName)), False, CurrentTime);
  XSync(mDisplay, False);
}

void VirtualDisplay::Type(const char* keysymName)
{
  KeyDown(keysymName);
  KeyUp(keysymName);
}

cairo_surface_t* VirtualDisplay::Capture(Window window) const
{
  int w = 0, h = 0;
  Size(window, w, h);
  // Reads every plane of the whole window in Z format, so XGetPixel returns each pixel as one
  // value.
  XImage* image = XGetImage(mDisplay, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // cairo needs a flush before its pixel data is written directly, and mark_dirty afterwards.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
    {
      const unsigned long p = XGetPixel(image, x, y);
      // Shifts a channel down to bit 0: with red_mask 0xff0000 and pixel 0x123456, the result is
      // 0x12.
      const auto channel = [p](unsigned long mask) {
        unsigned long v = p & mask;
        while (mask && !(mask & 1))
          mask >>= 1, v >>= 1;
        return static_cast<uint32_t>(v);
      };
      // Rows are stride bytes apart, which may be more than four bytes times the width.
      reinterpret_cast<uint32_t*>(data + y * stride)[x] =
        channel(image->red_mask) << 16 | channel(image->green_mask) << 8 | channel(image->blue_mask);
    }
  cairo_surface_mark_dirty(surface);
  XDestroyImage(image);
  return surface;
}

bool VirtualDisplay::WritePNG(Window window, const char* path) const
{
  cairo_surface_t* surface = Capture(window);
  // The surface is destroyed whether or not the write succeeded.
  const bool written = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

int DifferingPixels(cairo_surface_t* window, cairo_surface_t* reference)
{
  constexpr int kTolerance = 2;
  const int w = cairo_image_surface_get_width(window), h = cairo_image_surface_get_height(window);
  // Mismatched sizes are reported as -1 before any pixel is read.
  if (w != cairo_image_surface_get_width(reference) || h != cairo_image_surface_get_height(reference))
    return -1;
  // Flushes pending drawing on the reference before its bytes are read.
  cairo_surface_flush(reference);
  int differing = 0;
  for (int y = 0; y < h; y++)
  {
    const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(window) +
                                                      y * cairo_image_surface_get_stride(window));
    const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(reference) +
                                                      y * cairo_image_surface_get_stride(reference));
    for (int x = 0; x < w; x++)
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(a[x] >> shift & 0xFF) - static_cast<int>(b[x] >> shift & 0xFF)) > kTolerance)
        {
          // A pixel counts once, however many channels differ: blue 0x30 against 0x33 differs by
          // 3, which is over the tolerance of 2.
          differing++;
          break;
        }
  }
  return differing;
}

} // namespace xtest
