// The editor's window on Linux: an X11 child of the host's window, on an X connection of its own.
// The graphics object's surface is put onto it as an image (a true-colour visual of depth 24 takes
// Cairo's pixels as they are); its mouse, wheel, key and exposure events go to the graphics object
// in editor units. The host's run loop watches the connection's descriptor.

#include "IGraphics.h"
#include "IPlatformWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>

#include <bit>
#include <cstdlib>

namespace iplug::igraphics {

namespace {

/** Two presses of the left button this close in time (ms) and place (pixels) make a double-click. */
constexpr Time kDoubleClickMs = 400;
constexpr int kDoubleClickSlop = 4;

// X errors on our own connection would reach the process-wide handler, whose default ends the
// process: the few requests that can fail on bad input (a parent that does not exist, a window
// that cannot take the focus) run under this trap instead.
thread_local int tTrappedError = 0;

int TrapError(Display*, XErrorEvent* error)
{
  tTrappedError = error->error_code;
  return 0;
}

class ErrorTrap
{
public:
  explicit ErrorTrap(Display* display) : mDisplay(display), mPrevious(XSetErrorHandler(TrapError))
  {
    tTrappedError = 0;
  }
  ~ErrorTrap() { XSetErrorHandler(mPrevious); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  /** Waits for the requests made so far; true when none of them failed. */
  bool Succeeded()
  {
    XSync(mDisplay, False);
    return tTrappedError == 0;
  }

private:
  Display* mDisplay;
  XErrorHandler mPrevious;
};

IMouseMod ModsOf(unsigned int state)
{
  return {.L = (state & Button1Mask) != 0,
          .R = (state & Button3Mask) != 0,
          .S = (state & ShiftMask) != 0,
          .C = (state & ControlMask) != 0,
          .A = (state & Mod1Mask) != 0};
}

class X11Window final : public IPlatformWindow
{
public:
  X11Window(IGraphics& g, Display* display, ::Window parent, ::Window window, Visual* visual, Colormap colormap)
  : mGraphics(g)
  , mDisplay(display)
  , mParent(parent)
  , mWindow(window)
  , mVisual(visual)
  , mColormap(colormap)
  , mGC(XCreateGC(display, window, 0, nullptr))
  {
  }

  ~X11Window() override
  {
    XFreeGC(mDisplay, mGC);
    XFreeColormap(mDisplay, mColormap);
    {
      // The host may have destroyed its window, and ours with it, already.
      ErrorTrap trap(mDisplay);
      XDestroyWindow(mDisplay, mWindow);
      trap.Succeeded();
    }
    XCloseDisplay(mDisplay);
  }

  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  void* GetHandle() const override { return reinterpret_cast<void*>(mWindow); }
  int GetEventFD() const override { return ConnectionNumber(mDisplay); }

  void ProcessEvents() override
  {
    while (XPending(mDisplay) > 0)
    {
      XEvent event;
      XNextEvent(mDisplay, &event);
      HandleEvent(event);
    }
  }

  void Present(const std::vector<IRECT>& pixelRects) override
  {
    cairo_surface_t* surface = mGraphics.GetSurface();
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    // An image over the surface's own pixels, which stay Cairo's: the image lets go of them first.
    XImage* image = XCreateImage(mDisplay, mVisual, 24, ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(surface)),
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 32,
                                 cairo_image_surface_get_stride(surface));
    if (!image)
      return;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    for (const IRECT& r : pixelRects)
    {
      const int x = std::clamp(static_cast<int>(r.L), 0, w), y = std::clamp(static_cast<int>(r.T), 0, h);
      const int right = std::clamp(static_cast<int>(r.R), x, w), bottom = std::clamp(static_cast<int>(r.B), y, h);
      if (right > x && bottom > y)
        XPutImage(mDisplay, mWindow, mGC, image, x, y, x, y, static_cast<unsigned>(right - x),
                  static_cast<unsigned>(bottom - y));
    }
    image->data = nullptr;
    XDestroyImage(image);
    XFlush(mDisplay);
  }

  void SetSize(int pixelWidth, int pixelHeight) override
  {
    XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(std::max(pixelWidth, 1)),
                  static_cast<unsigned>(std::max(pixelHeight, 1)));
    XFlush(mDisplay);
  }

  void TakeFocus() override
  {
    ErrorTrap trap(mDisplay); // refused while the host's window is not shown
    XSetInputFocus(mDisplay, mWindow, RevertToParent, CurrentTime);
    trap.Succeeded();
  }

  void ReleaseFocus() override
  {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(mDisplay, &focus, &revert);
    if (focus != mWindow)
      return;
    ErrorTrap trap(mDisplay);
    XSetInputFocus(mDisplay, mParent, RevertToParent, CurrentTime);
    trap.Succeeded();
  }

private:
  float Units(int pixels) const { return static_cast<float>(pixels) / mGraphics.GetTotalScale(); }

  void HandleEvent(XEvent& event)
  {
    switch (event.type)
    {
      case Expose: OnExpose(event.xexpose); break;
      case ButtonPress: OnButtonPress(event.xbutton); break;
      case ButtonRelease: OnButtonRelease(event.xbutton); break;
      case MotionNotify: OnMotion(event.xmotion); break;
      case LeaveNotify:
        if (!(event.xcrossing.state & Button1Mask))
          mGraphics.OnMouseOut();
        break;
      case KeyPress: OnKeyPress(event.xkey); break;
      default: break;
    }
  }

  void OnExpose(const XExposeEvent& expose)
  {
    // Whatever is dirty is drawn first, so that the window never shows a surface not yet drawn.
    mGraphics.Paint();
    Present({IRECT::MakeXYWH(static_cast<float>(expose.x), static_cast<float>(expose.y),
                             static_cast<float>(expose.width), static_cast<float>(expose.height))});
  }

  void OnButtonPress(const XButtonEvent& button)
  {
    const float x = Units(button.x), y = Units(button.y);
    IMouseMod mod = ModsOf(button.state);
    mLastX = x, mLastY = y;
    switch (button.button)
    {
      case Button1:
      {
        mod.L = true;
        const bool dbl = mHaveClick && button.time - mLastClickTime < kDoubleClickMs &&
                         std::abs(button.x - mLastClickX) <= kDoubleClickSlop &&
                         std::abs(button.y - mLastClickY) <= kDoubleClickSlop;
        // A third press starts counting again.
        mHaveClick = !dbl;
        mLastClickTime = button.time;
        mLastClickX = button.x, mLastClickY = button.y;
        if (dbl)
          mGraphics.OnMouseDblClick(x, y, mod);
        else
          mGraphics.OnMouseDown(x, y, mod);
        break;
      }
      case Button3:
        mod.R = true; // the host's context menu of the parameter under the mouse
        mGraphics.OnMouseDown(x, y, mod);
        break;
      case Button4: mGraphics.OnMouseWheel(x, y, mod, 1.f); break;
      case Button5: mGraphics.OnMouseWheel(x, y, mod, -1.f); break;
      default: break;
    }
  }

  void OnButtonRelease(const XButtonEvent& button)
  {
    if (button.button != Button1)
      return;
    IMouseMod mod = ModsOf(button.state);
    mod.L = true;
    mGraphics.OnMouseUp(Units(button.x), Units(button.y), mod);
  }

  void OnMotion(const XMotionEvent& motion)
  {
    const float x = Units(motion.x), y = Units(motion.y);
    const float dX = x - mLastX, dY = y - mLastY;
    mLastX = x, mLastY = y;
    const IMouseMod mod = ModsOf(motion.state);
    // While the left button is held the window has the pointer to itself, inside or outside it.
    if (mod.L)
      mGraphics.OnMouseDrag(x, y, dX, dY, mod);
    else
      mGraphics.OnMouseOver(x, y, mod);
  }

  void OnKeyPress(XKeyEvent& keyEvent)
  {
    char text[16] = {};
    KeySym keysym = NoSymbol;
    const int n = XLookupString(&keyEvent, text, sizeof text - 1, &keysym, nullptr);
    IKeyPress key;
    if (keysym == XK_BackSpace)
      key.VK = kVK_BACK;
    else if (keysym == XK_Return || keysym == XK_KP_Enter)
      key.VK = kVK_RETURN;
    else if (keysym == XK_Escape)
      key.VK = kVK_ESCAPE;
    else
      key.utf8.assign(text, static_cast<size_t>(std::max(n, 0)));
    mGraphics.OnKeyDown(mLastX, mLastY, key);
  }

  IGraphics& mGraphics;
  Display* mDisplay;
  ::Window mParent, mWindow;
  Visual* mVisual;
  Colormap mColormap;
  GC mGC;
  float mLastX = 0.f, mLastY = 0.f;
  bool mHaveClick = false;
  Time mLastClickTime = 0;
  int mLastClickX = 0, mLastClickY = 0;
};

/** Marks the window as an XEmbed client that wants to be shown, for hosts that embed by XEmbed. */
void SetXEmbedInfo(Display* display, ::Window window)
{
  const Atom info = XInternAtom(display, "_XEMBED_INFO", False);
  const long data[2] = {0, 1}; // protocol version 0, mapped
  XChangeProperty(display, window, info, info, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data), 2);
}

} // namespace

std::unique_ptr<IPlatformWindow> MakePlatformWindow(IGraphics& g, void* pParent)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return nullptr;
  const auto parent = static_cast<::Window>(reinterpret_cast<uintptr_t>(pParent));
  XVisualInfo visual{};
  XWindowAttributes parentAttributes{};
  Colormap colormap = 0;
  ::Window window = 0;
  {
    ErrorTrap trap(display);
    if (XGetWindowAttributes(display, parent, &parentAttributes) && trap.Succeeded() &&
        XMatchVisualInfo(display, XScreenNumberOfScreen(parentAttributes.screen), 24, TrueColor, &visual) &&
        visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF)
    {
      colormap = XCreateColormap(display, parentAttributes.root, visual.visual, AllocNone);
      XSetWindowAttributes attributes{};
      attributes.colormap = colormap;
      attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                              KeyPressMask | LeaveWindowMask;
      window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(std::max(g.WindowWidth(), 1)),
                             static_cast<unsigned>(std::max(g.WindowHeight(), 1)), 0, 24, InputOutput, visual.visual,
                             CWColormap | CWBorderPixel | CWEventMask, &attributes);
      if (!trap.Succeeded())
        window = 0;
    }
  }
  if (!window)
  {
    if (colormap)
      XFreeColormap(display, colormap);
    XCloseDisplay(display);
    return nullptr;
  }
  SetXEmbedInfo(display, window);
  XMapWindow(display, window);
  XFlush(display);
  return std::make_unique<X11Window>(g, display, parent, window, visual.visual, colormap);
}

} // namespace iplug::igraphics
