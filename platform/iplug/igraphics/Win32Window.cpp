// The editor's window on Windows: a child of the host's window, living on the thread that opens
// it. The graphics object's surface is copied onto it with GDI (Cairo's ARGB32 pixels are a 32-bit
// top-down DIB as they are); its mouse, wheel, key and paint messages go to the graphics object in
// editor units; a 20 ms timer of its own ticks the editor (the delegate's TickEditor). Its messages
// reach it through the host's message loop.

#include "IGEditorDelegate.h"
#include "IGraphics.h"
#include "IPlatformWindow.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <windowsx.h>
#include <cairo.h>

#include <algorithm>
#include <mutex>

namespace iplug::igraphics {

namespace {

constexpr wchar_t kClassName[] = L"IPlugEditorWindow";
constexpr UINT_PTR kTimerID = 1;
constexpr UINT kTimerIntervalMs = 20;

/** This module's handle: the window class belongs to it, so that two modules' classes never meet. */
HINSTANCE OwnModule();

/** The window class exists while a window of it does: a module may be unloaded once its windows are
 *  gone, and a class left behind would lead to its window procedure. */
class WindowClass
{
public:
  static bool Acquire(WNDPROC proc)
  {
    std::lock_guard lock(sMutex);
    if (sUsers == 0)
    {
      WNDCLASSEXW windowClass{};
      windowClass.cbSize = sizeof windowClass;
      windowClass.style = CS_DBLCLKS;
      windowClass.lpfnWndProc = proc;
      windowClass.hInstance = OwnModule();
      windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      windowClass.lpszClassName = kClassName;
      if (!RegisterClassExW(&windowClass))
        return false;
    }
    sUsers++;
    return true;
  }

  static void Release()
  {
    std::lock_guard lock(sMutex);
    if (--sUsers == 0)
      UnregisterClassW(kClassName, OwnModule());
  }

private:
  static inline std::mutex sMutex;
  static inline int sUsers = 0;
};

HINSTANCE OwnModule()
{
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnModule), &module);
  return module;
}

/** Shift and Ctrl from a mouse message's key state; Alt is not in it. */
IMouseMod ModsOf(WPARAM keys)
{
  return {.L = (keys & MK_LBUTTON) != 0,
          .R = (keys & MK_RBUTTON) != 0,
          .S = (keys & MK_SHIFT) != 0,
          .C = (keys & MK_CONTROL) != 0,
          .A = GetKeyState(VK_MENU) < 0};
}

class Win32Window final : public IPlatformWindow
{
public:
  explicit Win32Window(IGraphics& g) : mGraphics(g) {}

  ~Win32Window() override
  {
    if (mWindow)
    {
      // Closed from another thread the window cannot be destroyed; it then stops reaching us.
      SetWindowLongPtrW(mWindow, GWLP_USERDATA, 0);
      DestroyWindow(mWindow);
    }
    if (mClassAcquired)
      WindowClass::Release();
  }

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  bool Create(HWND parent)
  {
    mClassAcquired = WindowClass::Acquire(WindowProc);
    if (!mClassAcquired)
      return false;
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                    std::max(mGraphics.WindowWidth(), 1), std::max(mGraphics.WindowHeight(), 1), parent, nullptr,
                    OwnModule(), this);
    return mWindow && SetTimer(mWindow, kTimerID, kTimerIntervalMs, nullptr);
  }

  void* GetHandle() const override { return mWindow; }
  int GetEventFD() const override { return -1; }
  // The host's message loop dispatches the window's messages.
  void ProcessEvents() override {}

  void Present(const std::vector<IRECT>& pixelRects) override
  {
    if (!mWindow)
      return;
    cairo_surface_t* surface = mGraphics.GetSurface();
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    HDC dc = GetDC(mWindow);
    for (const IRECT& r : pixelRects)
    {
      const int x = std::clamp(static_cast<int>(r.L), 0, w), y = std::clamp(static_cast<int>(r.T), 0, h);
      const int right = std::clamp(static_cast<int>(r.R), x, w), bottom = std::clamp(static_cast<int>(r.B), y, h);
      if (right <= x || bottom <= y)
        continue;
      // The rows of the rectangle, as an image of their own: top-down, the surface's stride wide.
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = stride / 4;
      info.bmiHeader.biHeight = -(bottom - y);
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(right - x), static_cast<DWORD>(bottom - y), x, 0, 0,
                        static_cast<UINT>(bottom - y), data + static_cast<ptrdiff_t>(y) * stride, &info,
                        DIB_RGB_COLORS);
    }
    ReleaseDC(mWindow, dc);
  }

  void SetSize(int pixelWidth, int pixelHeight) override
  {
    if (mWindow)
      SetWindowPos(mWindow, nullptr, 0, 0, std::max(pixelWidth, 1), std::max(pixelHeight, 1),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void TakeFocus() override
  {
    if (mWindow)
      SetFocus(mWindow);
  }

  void ReleaseFocus() override
  {
    if (mWindow && GetFocus() == mWindow)
      SetFocus(GetParent(mWindow));
  }

private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
  {
    if (msg == WM_NCCREATE)
    {
      auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->mWindow = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY)
    {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      self->mWindow = nullptr; // the host has destroyed its window, and ours with it
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return self->HandleMessage(msg, wParam, lParam);
  }

  float Units(int pixels) const { return static_cast<float>(pixels) / mGraphics.GetTotalScale(); }

  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    switch (msg)
    {
      case WM_TIMER:
        if (wParam != kTimerID)
          break;
        mGraphics.GetDelegate()->TickEditor();
        return 0;
      case WM_PAINT: OnPaint(); return 0;
      case WM_ERASEBKGND: return 1; // every pixel is painted
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN: OnButtonDown(msg, wParam, lParam); return 0;
      case WM_LBUTTONUP: OnButtonUp(wParam, lParam); return 0;
      case WM_MOUSEMOVE: OnMouseMove(wParam, lParam); return 0;
      case WM_MOUSELEAVE:
        mTrackingLeave = false;
        if (GetCapture() != mWindow)
          mGraphics.OnMouseOut();
        return 0;
      case WM_MOUSEWHEEL: OnWheel(wParam, lParam); return 0;
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS; // in a host's dialog as well
      case WM_KEYDOWN:
        if (OnKeyDown(wParam))
          return 0;
        break;
      case WM_CHAR:
        if (OnChar(wParam))
          return 0;
        break;
      default: break;
    }
    return DefWindowProcW(mWindow, msg, wParam, lParam);
  }

  void OnPaint()
  {
    // Whatever is dirty is drawn first, so that the window never shows a surface not yet drawn.
    mGraphics.Paint();
    PAINTSTRUCT paint;
    BeginPaint(mWindow, &paint);
    const RECT& r = paint.rcPaint;
    Present({IRECT(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                   static_cast<float>(r.bottom))});
    EndPaint(mWindow, &paint);
  }

  void OnButtonDown(UINT msg, WPARAM wParam, LPARAM lParam)
  {
    const float x = Units(GET_X_LPARAM(lParam)), y = Units(GET_Y_LPARAM(lParam));
    mLastX = x, mLastY = y;
    const IMouseMod mod = ModsOf(wParam);
    if (msg == WM_RBUTTONDOWN)
    {
      mGraphics.OnMouseDown(x, y, mod); // the host's context menu of the parameter under the mouse
      return;
    }
    // The window keeps the mouse until the release, wherever it goes.
    SetCapture(mWindow);
    if (msg == WM_LBUTTONDBLCLK)
      mGraphics.OnMouseDblClick(x, y, mod);
    else
      mGraphics.OnMouseDown(x, y, mod);
  }

  void OnButtonUp(WPARAM wParam, LPARAM lParam)
  {
    if (GetCapture() == mWindow)
      ReleaseCapture();
    IMouseMod mod = ModsOf(wParam);
    mod.L = true;
    mGraphics.OnMouseUp(Units(GET_X_LPARAM(lParam)), Units(GET_Y_LPARAM(lParam)), mod);
  }

  void OnMouseMove(WPARAM wParam, LPARAM lParam)
  {
    if (!mTrackingLeave)
    {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, mWindow, 0};
      mTrackingLeave = TrackMouseEvent(&track);
    }
    const float x = Units(GET_X_LPARAM(lParam)), y = Units(GET_Y_LPARAM(lParam));
    const float dX = x - mLastX, dY = y - mLastY;
    mLastX = x, mLastY = y;
    const IMouseMod mod = ModsOf(wParam);
    if (mod.L)
      mGraphics.OnMouseDrag(x, y, dX, dY, mod);
    else
      mGraphics.OnMouseOver(x, y, mod);
  }

  void OnWheel(WPARAM wParam, LPARAM lParam)
  {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; // on the screen
    ScreenToClient(mWindow, &point);
    const float notches = static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
    mGraphics.OnMouseWheel(Units(point.x), Units(point.y), ModsOf(GET_KEYSTATE_WPARAM(wParam)), notches);
  }

  /** The keys that edit a text field rather than type into it. */
  bool OnKeyDown(WPARAM virtualKey)
  {
    IKeyPress key;
    if (virtualKey == VK_BACK)
      key.VK = kVK_BACK;
    else if (virtualKey == VK_RETURN)
      key.VK = kVK_RETURN;
    else if (virtualKey == VK_ESCAPE)
      key.VK = kVK_ESCAPE;
    else
      return false;
    return mGraphics.OnKeyDown(mLastX, mLastY, key);
  }

  /** A typed character, as UTF-16; the control characters of the keys above come as WM_KEYDOWN. */
  bool OnChar(WPARAM unit)
  {
    if (unit < 0x20)
      return false;
    const auto wide = static_cast<wchar_t>(unit);
    char utf8[8] = {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, &wide, 1, utf8, sizeof utf8, nullptr, nullptr);
    IKeyPress key;
    key.utf8.assign(utf8, static_cast<size_t>(std::max(n, 0)));
    return mGraphics.OnKeyDown(mLastX, mLastY, key);
  }

  IGraphics& mGraphics;
  HWND mWindow = nullptr;
  bool mClassAcquired = false;
  bool mTrackingLeave = false;
  float mLastX = 0.f, mLastY = 0.f;
};

} // namespace

std::unique_ptr<IPlatformWindow> MakePlatformWindow(IGraphics& g, void* pParent)
{
  const auto parent = static_cast<HWND>(pParent);
  if (!IsWindow(parent))
    return nullptr;
  auto window = std::make_unique<Win32Window>(g);
  if (!window->Create(parent))
    return nullptr;
  return window;
}

} // namespace iplug::igraphics
