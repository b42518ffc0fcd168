/*
 * Gives a test a host window for a plug-in's editor, drives it with synthetic input and inspects
 * the result. RecordingHostCallback appends every call to gCalls and resizes gHostWindow, the
 * window CreateHostWindow last made, when the plug-in asks; TakeHostCalls hands over the log and
 * empties it. The input functions each queue events with SendInput and then pump this thread's
 * messages, so the events reach their windows before the function returns. Capture and
 * CountResources read back what the system holds for a window and for the process.
 */
#include "WindowHost.h"

#include <cstring>
#include <utility>

namespace {

// Both are shared by the callback and the window functions. They are plain globals, so the log and
// the host window belong to one host window at a time.
std::vector<HostCall> gCalls;
HWND gHostWindow = nullptr;

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void SendInputs(std::vector<INPUT> inputs)
{
  // SendInput only queues the events; Pump then dispatches whatever has reached this thread's
  // queue.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Pump();
}

INPUT MouseInput(DWORD flags, DWORD data = 0)
{
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return input;
}

INPUT KeyInput(WORD virtualKey, bool down)
{
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return input;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
  ++*reinterpret_cast<int*>(count);
  EnumChildWindows(window, CountWindow, count);
  return TRUE;
}

} // namespace

VstIntPtr VSTCALLBACK RecordingHostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*,
                                            float opt)
{
  // The call is logged before any answer, together with its thread, so calls the plug-in makes off
  // the creating thread also show in the log.
  gCalls.push_back({opcode, index, value, opt, GetCurrentThreadId()});
  if (opcode == audioMasterVersion)
    return kVstVersion;
  if (opcode == audioMasterSizeWindow && gHostWindow)
  {
    // For a resize request, index carries the width and value the height. Only the size changes,
    // and 1 tells the plug-in the request was honoured; without a host window the answer is 0.
    SetWindowPos(gHostWindow, nullptr, 0, 0, index, static_cast<int>(value), SWP_NOMOVE | SWP_NOZORDER);
    return 1;
  }
  return 0;
}

std::vector<HostCall> TakeHostCalls()
{
  // The log is moved out and replaced by an empty one, so each take holds only the calls made
  // since the previous take.
  return std::exchange(gCalls, {});
}

HWND CreateHostWindow(int width, int height)
{
  // The class is registered once, on the first call; every later window reuses the atom.
  static const ATOM windowClass = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = HostWindowProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"QuenvaraTestHost";
    return RegisterClassW(&c);
  }();
  // A popup window has no frame, so the requested size is also its client size.
  gHostWindow = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(windowClass)), L"Quenvara", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Keyboard input from SendInput goes to the foreground window, and pumping here processes the
  // messages that creation queues.
  SetForegroundWindow(gHostWindow);
  Pump();
  return gHostWindow;
}

HWND PluginWindow(HWND host)
{
  return GetWindow(host, GW_CHILD);
}

void Pump()
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
  {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
  // GetTickCount64 does not wrap. The condition is checked after each pump and before the deadline
  // test, so a condition that holds exactly at the deadline still counts as true.
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;)
  {
    Pump();
    if (done())
      return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline)
      return false;
    // With no handles, this wait sleeps until a message or input arrives or the rest of the time
    // runs out, so the loop does not spin.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
  }
}

void MoveTo(HWND window, int x, int y)
{
  POINT point{x, y};
  ClientToScreen(window, &point);
  // Absolute positions run from 0 to 65535 over the primary screen; rounded up, they map back to
  // the pixel itself.
  const auto scale = [](LONG v, int screen) { return static_cast<LONG>((v * 65536 + screen - 1) / screen); };
  INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  // Worked example: pixel 100 on a screen 1920 wide gives (6553600 + 1919) / 1920 = 3414.
  input.mi.dx = scale(point.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = scale(point.y, GetSystemMetrics(SM_CYSCREEN));
  SendInputs({input});
}

void Button(DWORD flags)
{
  SendInputs({MouseInput(flags)});
}

void Click(HWND window, int x, int y, DWORD down, DWORD up)
{
  MoveTo(window, x, y);
  Button(down);
  Button(up);
}

void Wheel(HWND window, int x, int y, int notches)
{
  MoveTo(window, x, y);
  // The wheel reads mouseData as signed, so -1 notch becomes -120, a scroll toward the user.
  SendInputs({MouseInput(MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))});
}

void Key(WORD virtualKey, bool down)
{
  SendInputs({KeyInput(virtualKey, down)});
}

void Type(const std::string& keys)
{
  for (char c : keys)
  {
    const SHORT mapped = VkKeyScanA(c);
    // VkKeyScanA returns the virtual key in its low byte and the shift state in its high byte,
    // where 0x100 means Shift. Return and Escape are mapped by hand and are never shifted.
    const WORD key = c == '\r' ? VK_RETURN : c == 27 ? VK_ESCAPE : static_cast<WORD>(mapped & 0xFF);
    const bool shift = c != '\r' && c != 27 && (mapped & 0x100);
    std::vector<INPUT> inputs;
    // A shifted character is sent as one batch of Shift down, key down, key up and Shift up, so
    // the four events arrive in that order.
    if (shift)
      inputs.push_back(KeyInput(VK_SHIFT, true));
    inputs.push_back(KeyInput(key, true));
    inputs.push_back(KeyInput(key, false));
    if (shift)
      inputs.push_back(KeyInput(VK_SHIFT, false));
    SendInputs(inputs);
  }
}

SIZE ClientSize(HWND window)
{
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

Image Capture(HWND window)
{
  const SIZE size = ClientSize(window);
  Image image;
  image.width = size.cx;
  image.height = size.cy;
  image.pixels.resize(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  // A negative height makes the bitmap top-down, so its rows come in the same order as Image rows.
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC windowDC = GetDC(window);
  HDC memoryDC = CreateCompatibleDC(windowDC);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memoryDC, bitmap);
  BitBlt(memoryDC, 0, 0, size.cx, size.cy, windowDC, 0, 0, SRCCOPY);
  // Pending GDI drawing into the bitmap is completed before its bits are read.
  GdiFlush();
  std::memcpy(image.pixels.data(), bits, image.pixels.size() * 4);
  for (uint32_t& pixel : image.pixels)
    pixel |= 0xff000000u; // a window has no alpha: opaque
  SelectObject(memoryDC, previous);
  DeleteObject(bitmap);
  DeleteDC(memoryDC);
  ReleaseDC(window, windowDC);
  return image;
}

Resources CountResources()
{
  Resources r{};
  HANDLE process = GetCurrentProcess();
  r.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
  r.userObjects = GetGuiResources(process, GR_USEROBJECTS);
  GetProcessHandleCount(process, &r.handles);
  EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&r.windows));
  // The new event takes the lowest free handle value and is closed at once, leaving the count of
  // open handles as it was.
  HANDLE probe = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  r.lowestFreeHandle = reinterpret_cast<uintptr_t>(probe);
  CloseHandle(probe);
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  MEMORY_BASIC_INFORMATION region;
  // The walk goes region by region through the address space and adds up only committed private
  // memory, such as heap and thread stacks.
  for (auto* address = static_cast<char*>(system.lpMinimumApplicationAddress);
       address < system.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<char*>(region.BaseAddress) + region.RegionSize)
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
      r.committedBytes += region.RegionSize;
  return r;
}
