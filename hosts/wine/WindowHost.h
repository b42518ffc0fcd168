#pragma once
// The host's side of a VST2 editor on Windows: a top-level window to open it in, a host callback
// that records what the plug-in tells it, this thread's message loop, input as a person gives it
// (SendInput: the system routes it, with capture and double-clicks, as it routes a mouse's), and
// what the system can say of a window and of the process.

#include "EditorRender.h"
#include "Vst2Session.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/** A call the plug-in made to the host, with the thread it made it on. */
struct HostCall
{
  VstInt32 opcode, index;
  VstIntPtr value;
  float opt;
  DWORD thread;
};

/** The host callback: records every call; answers its version, and a request to resize the editor
 *  by resizing the host window. */
VstIntPtr VSTCALLBACK RecordingHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                            void* ptr, float opt);
/** The calls recorded since the last take. */
std::vector<HostCall> TakeHostCalls();

/** A top-level window at the screen's top left with a client area of this size; the host window
 *  that RecordingHostCallback resizes. */
HWND CreateHostWindow(int width, int height);
/** The plug-in's window in the host's; null when there is none. */
HWND PluginWindow(HWND host);

/** Dispatches this thread's messages until none is waiting. */
void Pump();
/** Dispatches messages as they come until done() holds or timeoutMs have passed; whether it held. */
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 2000);

// Input at a point of a window, in its client pixels; each is dispatched before it returns.
void MoveTo(HWND window, int x, int y);
void Button(DWORD flags); // MOUSEEVENTF_LEFTDOWN, …
void Click(HWND window, int x, int y, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP);
void Wheel(HWND window, int x, int y, int notches);
void Key(WORD virtualKey, bool down);
/** Presses and releases each key in turn: a virtual key, or a character typed as such. */
void Type(const std::string& keys);

/** The window's client area as the system shows it. */
Image Capture(HWND window);
SIZE ClientSize(HWND window);

/** What a leak would leave behind: the system's counts of GDI and USER objects and of kernel
 *  handles (wine answers 0 for all three), and what wine can count too: this thread's windows,
 *  the lowest free handle (wine gives out the lowest), and the committed private memory. */
struct Resources
{
  DWORD gdiObjects, userObjects, handles;
  int windows;
  uintptr_t lowestFreeHandle;
  size_t committedBytes;
};
Resources CountResources();
