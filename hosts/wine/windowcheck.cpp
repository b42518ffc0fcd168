// quenvara-vst2-window-check: the Windows Quenvara.dll's editor in a window, as a Windows host shows
// it (under wine, on a virtual X server). The idle timer ticks on the thread that created the
// instance as that thread dispatches its messages, and a host may close the instance while a tick
// is inside a call to it; the editor opens as a child of the host's window, shows what the
// offscreen editor draws for the same state, takes a person's mouse and keyboard, asks the host to
// follow its corner resizer, and closes; opening and closing it a hundred times leaves nothing
// behind.

#include "Checks.h"
#include "EditorRender.h"
#include "Quenvara.h"
#include "Signal.h"
#include "WindowHost.h"
#include "vst2host/ClosingHost.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr float kSampleRate = 44100.f;
constexpr int kBlockFrames = 512;
constexpr int kRenderFrames = 8192; // as RenderEditor plays

/** A host's instance: made through the export, opened and set up. */
class Instance
{
public:
  explicit Instance(Vst2Entry entry) : mEffect(entry(RecordingHostCallback))
  {
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, 0, nullptr, kSampleRate);
    Dispatch(effSetBlockSize, 0, kBlockFrames);
  }
  ~Instance()
  {
    if (mEffect)
      Close();
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.f)
  {
    return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
  }
  float Get(int paramIdx) const { return mEffect->getParameter(mEffect, paramIdx); }
  void Set(int paramIdx, float value) { mEffect->setParameter(mEffect, paramIdx, value); }
  std::string Display(int paramIdx)
  {
    char text[256] = {};
    Dispatch(effGetParamDisplay, paramIdx, 0, text);
    return text;
  }
  SIZE Rect()
  {
    ERect* rect = nullptr;
    if (Dispatch(effEditGetRect, 0, 0, &rect) != 1 || !rect)
      return {0, 0};
    return {rect->right - rect->left, rect->bottom - rect->top};
  }
  /** The state RenderEditor draws: "Vinyl Prep", the test signal played through. */
  void PlayRenderState()
  {
    Dispatch(effSetProgram, 0, kRenderProgram);
    Dispatch(effMainsChanged, 0, 1);
    const StereoSignal signal = MakeSignal(kRenderFrames);
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    for (int start = 0; start < kRenderFrames; start += kBlockFrames)
    {
      float* inputs[] = {const_cast<float*>(&signal.left[static_cast<size_t>(start)]),
                         const_cast<float*>(&signal.right[static_cast<size_t>(start)])};
      float* outputs[] = {left.data(), right.data()};
      mEffect->processReplacing(mEffect, inputs, outputs, kBlockFrames);
    }
  }
  void Close()
  {
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effClose);
    mEffect = nullptr;
  }

private:
  AEffect* mEffect;
};

float Normalized(int paramIdx, double value)
{
  static const Quenvara reference{iplug::InstanceInfo{}};
  return static_cast<float>(reference.GetParam(paramIdx)->ToNormalized(value));
}

std::vector<HostCall> CallsOf(VstInt32 opcode, VstInt32 index)
{
  std::vector<HostCall> of;
  for (const HostCall& call : TakeHostCalls())
    if (call.opcode == opcode && call.index == index)
      of.push_back(call);
  return of;
}

/** The editor's tick, as its window's timer gives it: the UI tick, then the redraw. */
void Tick(HWND pluginWindow)
{
  SendMessageW(pluginWindow, WM_TIMER, 1, 0);
}

// A push made on the audio thread (setParameter is marked so) reaches the host at a tick of the
// creating thread's timer, when that thread dispatches its messages. Closed on another thread, the
// instance's timer fires no more into it.
void CheckIdleTimer(Vst2Entry entry)
{
  Instance plug(entry);
  TakeHostCalls();
  plug.Set(kLMXovr, Normalized(kLMXovr, 2000.));
  Check(std::fabs(plug.Get(kMHXovr) - Normalized(kMHXovr, 4000.)) < 1e-6f, "the crossover push takes effect at once");
  Check(CallsOf(audioMasterAutomate, kMHXovr).empty(), "the host hears of the push only at a tick");
  std::vector<HostCall> told;
  Check(PumpUntil([&] { return !(told = CallsOf(audioMasterAutomate, kMHXovr)).empty(); }),
        "the creating thread's timer ticks as it dispatches its messages");
  Check(!told.empty() && told.front().thread == GetCurrentThreadId(), "the tick runs on the creating thread");

  Instance other(entry);
  std::thread([&other] { other.Close(); }).join();
  PumpUntil([] { return false; }, 100);
}

// A host closes the plug-in while a tick is inside a call to the host: on another thread while the
// call waits for that close, or from inside the call. The tick is the creating thread's timer's, or,
// with the editor open, its window's. The close does not wait for the tick, the record answers 0
// from then on, the tick calls the host no more, and the editor's window goes once the tick ends.
void CheckCloseDuringTick(Vst2Entry entry)
{
  using vst2host::ClosingHost;
  for (const bool editorOpen : {false, true})
    for (const auto& [closer, how] : {std::pair{ClosingHost::Closer::kOtherThread, "on another thread"},
                                      std::pair{ClosingHost::Closer::kInsideTheCall, "from inside the call"}})
    {
      const std::string during =
        std::string(" (closed ") + how + " of the " + (editorOpen ? "editor window's" : "creating thread's") + " tick)";
      ClosingHost host(closer);
      AEffect* effect = entry(ClosingHost::callback);
      host.attach(effect);
      effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.f);
      HWND hostWindow = editorOpen ? CreateHostWindow(881, 440) : nullptr;
      if (editorOpen)
        effect->dispatcher(effect, effEditOpen, 0, 0, hostWindow, 0.f);
      HWND pluginWindow = editorOpen ? PluginWindow(hostWindow) : nullptr;
      Check(!editorOpen || pluginWindow, "the editor opens" + during);
      effect->setParameter(effect, kLMXovr, Normalized(kLMXovr, 2000.)); // the pushed crossover waits for a tick
      PumpUntil([&host] { return host.outcome().closed; }, 30000);
      const ClosingHost::Outcome outcome = host.outcome();
      Check(outcome.closedDuringCall, "the close returns while the tick's call to the host runs" + during);
      Check(outcome.recordAnswersZero, "the record answers 0 once closed" + during);
      Check(outcome.callsAfterClose == 0, "no call reaches the host after the close" + during);
      if (editorOpen)
      {
        Check(!IsWindow(pluginWindow), "the editor's window is gone" + during);
        DestroyWindow(hostWindow);
      }
    }
}

void CheckPixels(HWND pluginWindow, const std::string& outputFolder)
{
  Tick(pluginWindow);
  Pump();
  const Image window = Capture(pluginWindow);
  const std::string path = outputFolder + "/editor-window-windows.png";
  Check(WritePNG(window, path.c_str()), "the window's pixels written to " + path);
  const Image expected = RenderEditor();
  Check(window.width == expected.width && window.height == expected.height, "the window is the editor's size");
  if (window.width != expected.width || window.height != expected.height)
    return;
  const ImageDifference difference = Compare(window, expected);
  std::printf("editor window: %zu of %zu pixels differ from the offscreen drawing, by at most %d of 255 in a channel\n",
              difference.differing, window.pixels.size(), difference.maxChannel);
  Check(difference.differing * 1000 <= window.pixels.size(),
        "at most one pixel in a thousand differs from the offscreen drawing");
}

// Editor units are pixels at draw scale 1.
void CheckInput(Instance& plug, HWND host, HWND pluginWindow)
{
  TakeHostCalls();
  // Drag the L-Width handle a quarter of its travel to the right, from 100 % to 150 %, then out of
  // the window: it keeps the mouse, and the value its end.
  MoveTo(pluginWindow, 490, 275);
  Button(MOUSEEVENTF_LEFTDOWN);
  for (int step = 1; step <= 4; step++)
    MoveTo(pluginWindow, 490 + 14 * step, 280);
  Check(plug.Get(kLWidth) == 0.75f, "a drag of the L-Width handle");
  MoveTo(pluginWindow, 1000, 600);
  Check(plug.Get(kLWidth) == 1.f, "the drag goes on outside the window");
  Button(MOUSEEVENTF_LEFTUP);
  const std::vector<HostCall> calls = TakeHostCalls();
  Check(!calls.empty() && calls.front().opcode == audioMasterBeginEdit && calls.back().opcode == audioMasterEndEdit &&
          calls.back().index == kLWidth,
        "the drag is one gesture for the host");

  Click(pluginWindow, 300, 414); // "1-Band"
  Check(plug.Get(kBands) == 1.f, "a click on \"1-Band\"");
  Check(CallsOf(audioMasterAutomate, kBands).size() == 1, "the host hears of the click");

  // Double-click L-Trim, type a value, Return. The field has the keyboard while it is open.
  Click(pluginWindow, 782, 280);
  Click(pluginWindow, 782, 280);
  Check(GetFocus() == pluginWindow, "the text field takes the keyboard");
  Type("-1.5\r");
  Check(plug.Display(kLTrim) == "-1.5", "a value typed into L-Trim's field: " + plug.Display(kLTrim));
  Check(GetFocus() == host, "the keyboard goes back to the host");

  // Alt-click resets it.
  Key(VK_MENU, true);
  Click(pluginWindow, 782, 280);
  Key(VK_MENU, false);
  Check(plug.Display(kLTrim) == "0.0", "an Alt-click resets L-Trim: " + plug.Display(kLTrim));

  // Escape, or a click beside the field, leaves the value as it was.
  for (bool escape : {true, false})
  {
    Click(pluginWindow, 749, 406);
    Click(pluginWindow, 749, 406);
    Type("4");
    if (escape)
      Type("\x1b");
    else
      Click(pluginWindow, 450, 20);
    Type("\r");
    Check(plug.Display(kIOTrim) == "0.0", std::string("the field left by ") + (escape ? "Escape" : "a click beside"));
  }

  // A wheel step up on L-Release; a right click asks the host, and changes nothing here.
  const float release = plug.Get(kLRelease);
  Wheel(pluginWindow, 699, 279, 1);
  Check(std::fabs(plug.Get(kLRelease) - (release + 0.01f)) < 1e-6f, "a wheel step on L-Release");
  TakeHostCalls();
  Click(pluginWindow, 699, 279, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  Check(TakeHostCalls().empty(), "a right click changes nothing");
}

// The corner resizer scales the editor and asks the host to fit its window around it.
void CheckResize(Instance& plug, HWND host, HWND pluginWindow)
{
  TakeHostCalls();
  MoveTo(pluginWindow, 876, 435);
  Button(MOUSEEVENTF_LEFTDOWN);
  MoveTo(pluginWindow, 1100, 522);
  Button(MOUSEEVENTF_LEFTUP);
  const std::vector<HostCall> asked = CallsOf(audioMasterSizeWindow, 1057);
  Check(!asked.empty() && asked.back().value == 528, "the host is asked for 1057 x 528 at scale 1.2");
  const SIZE size = ClientSize(pluginWindow);
  Check(size.cx == 1057 && size.cy == 528 && ClientSize(host).cx == 1057, "the window takes the new size");
  Check(plug.Rect().cx == 1057 && plug.Rect().cy == 528, "the rectangle is the new size");
}

void CheckEditorWindow(Vst2Entry entry, const std::string& outputFolder)
{
  Instance plug(entry);
  plug.PlayRenderState();
  const SIZE rect = plug.Rect();
  Check(rect.cx == 881 && rect.cy == 440, "the rectangle before the editor opens");
  HWND host = CreateHostWindow(rect.cx, rect.cy);
  Check(plug.Dispatch(effEditOpen) == 0, "no editor without a parent window");
  Check(plug.Dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(0x1234)) == 0, "no editor in a window that does not exist");
  Check(PluginWindow(host) == nullptr, "nothing opened");
  Check(plug.Dispatch(effEditOpen, 0, 0, host) == 1, "the editor opens in the host's window");
  Check(plug.Dispatch(effEditOpen, 0, 0, host) == 0, "one editor at a time");
  HWND pluginWindow = PluginWindow(host);
  Check(pluginWindow && GetWindow(pluginWindow, GW_HWNDNEXT) == nullptr, "one child window in the host's");
  if (!pluginWindow)
    return;
  const SIZE size = ClientSize(pluginWindow);
  Check(size.cx == 881 && size.cy == 440, "the window is 881 x 440");

  CheckPixels(pluginWindow, outputFolder);
  CheckInput(plug, host, pluginWindow);
  CheckResize(plug, host, pluginWindow);

  Check(plug.Dispatch(effEditClose) == 1, "the editor closes");
  Check(!IsWindow(pluginWindow), "its window is gone");
  Check(plug.Dispatch(effEditClose) == 0, "a second close finds nothing open");
  Check(plug.Rect().cx == 1057, "closed, the rectangle keeps the size it will open with");
  DestroyWindow(host);
}

bool operator==(const Resources& a, const Resources& b)
{
  return a.gdiObjects == b.gdiObjects && a.userObjects == b.userObjects && a.handles == b.handles &&
         a.windows == b.windows && a.lowestFreeHandle == b.lowestFreeHandle;
}

// Opening and closing a hundred times leaves nothing behind. Neither does an editor left open when
// the host closes the plug-in, or one whose parent the host destroyed first.
void CheckOpenAndClose(Vst2Entry entry)
{
  HWND host = CreateHostWindow(881, 440);
  Instance plug(entry);
  const auto openAndClose = [&] {
    plug.Dispatch(effEditOpen, 0, 0, host);
    Tick(PluginWindow(host));
    Pump();
    plug.Dispatch(effEditClose);
  };
  openAndClose();
  const Resources before = CountResources();
  for (int i = 0; i < 100; i++)
    openAndClose();
  Pump();
  const Resources after = CountResources();
  const long long grown = static_cast<long long>(after.committedBytes) - static_cast<long long>(before.committedBytes);
  std::printf("100 openings: GDI objects %lu -> %lu, USER objects %lu -> %lu, handles %lu -> %lu, windows %d -> %d, "
              "lowest free handle %#llx -> %#llx, committed memory %+lld bytes\n",
              before.gdiObjects, after.gdiObjects, before.userObjects, after.userObjects, before.handles,
              after.handles, before.windows, after.windows, static_cast<unsigned long long>(before.lowestFreeHandle),
              static_cast<unsigned long long>(after.lowestFreeHandle), grown);
  Check(after == before, "a hundred openings leave no object, window or handle behind");
  Check(grown < 256 * 1024, "a hundred openings leave no memory behind");

  Check(plug.Dispatch(effEditOpen, 0, 0, host) == 1, "opens again");
  HWND pluginWindow = PluginWindow(host);
  plug.Close();
  Check(!IsWindow(pluginWindow), "closing the plug-in closes its editor");

  Instance orphaned(entry);
  orphaned.Dispatch(effEditOpen, 0, 0, host);
  DestroyWindow(host);
  Pump();
  Check(orphaned.Dispatch(effEditIdle) == 0 && orphaned.Dispatch(effEditClose) == 1,
        "the host destroyed its window first: the editor still closes");
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <Quenvara.dll> <output folder>\n", argv[0]);
    return 2;
  }
  HMODULE dll = LoadLibraryA(argv[1]);
  const Vst2Entry entry = dll ? Export(dll, "VSTPluginMain") : nullptr;
  if (!entry)
  {
    std::printf("FAILED: cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  CheckIdleTimer(entry);
  CheckCloseDuringTick(entry);
  CheckEditorWindow(entry, argv[2]);
  CheckOpenAndClose(entry);
  FreeLibrary(dll);
  std::printf("%s\n", gFailures ? "Windows editor window check failed" : "Windows editor window check passed");
  return gFailures ? 1 : 0;
}
