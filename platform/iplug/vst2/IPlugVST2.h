#pragma once
// The VST2 format wrapper: one plug-in instance as a VST2 host sees it, through the effect record the
// entry point returns. The host keeps the normalised parameter values and the current program
// itself (no chunks); the seven factory presets are the programs.
//
// The UI tick. VST2 has no timer of its own to offer. On Windows it is a 20 ms timer of the thread
// that created the instance, with no window, from creation to close: it ticks whenever that thread
// dispatches its messages. Windows hosts create instances on their UI thread, whose message loop
// always runs, so the host hears of pushes on the thread its own UI and the editor run on, and
// no thread of ours is needed. (A host that created instances on a thread without a message loop
// would get ticks only from an open editor.) Linux has no message queue of the thread: the host's
// idle calls to the editor (effEditIdle, on its UI thread) tick; Ardour sends them only while its
// editor window is open, so while the plug-in is switched on a thread of the wrapper's own ticks
// as well. While an editor is open only its ticks count (the idle calls, and on Windows the
// window's own timer): the creating thread's timer and the own thread stand still. Two ticks never
// run at once: a tick that finds another one running is skipped.
//
// A close waits for no tick: a tick may be inside a call to a host that waits for the thread
// closing the plug-in, or the host may close it from inside that call. The close detaches the
// record at once and leaves the rest to a running tick: the instance is deleted by whichever of the
// two ends last, and calls the host no more from the close on. (On Linux a close while switched on
// joins the own thread, and so does wait for a tick running there.)
//
// Every call the record leads to answers in any order and on any input: a call that reaches a
// closed instance's record, a second close included, answers 0 and changes nothing.

#include "../IPlugAPIBase.h"
#include "../IPlugAtomic.h"
#include "../IPlugProcessor.h"
#if defined _WIN32
  #include "../IPlugWinTimer.h"
#else
  #include "../IPlugTimerThread.h"
#endif
#include "vst2/aeffectx.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace iplug {

class IPlugVST2 : public IPlugAPIBase, public IPlugProcessor
{
public:
  static constexpr int kTimerIntervalMs = 20;

  IPlugVST2(const InstanceInfo& info, const Config& config);

  /** The record the entry point hands the host; it outlives the instance. */
  AEffect& GetAEffect() { return mAEffect; }

protected:
  void BeginInformHostOfParamChange(int paramIdx) override;
  /** Inside the editor's gesture on the parameter, the value alone; any other change (a push, or
   *  one told at the tick) is a gesture of its own: begin edit, automate, end edit. */
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  static constexpr int kNumChannels = 2;

  /** The instance behind a record, null once it is closed. */
  static IPlugVST2* Instance(AEffect* effect);
  // The record's entry points.
  static VstIntPtr VSTCALLBACK VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                             void* ptr, float opt);
  static void VSTCALLBACK VSTSetParameter(AEffect* effect, VstInt32 index, float value);
  static float VSTCALLBACK VSTGetParameter(AEffect* effect, VstInt32 index);
  static void VSTCALLBACK VSTProcess(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTCALLBACK VSTProcessReplacing(AEffect* effect, float** inputs, float** outputs, VstInt32 nFrames);
  static void VSTCALLBACK VSTProcessDoubleReplacing(AEffect* effect, double** inputs, double** outputs,
                                                    VstInt32 nFrames);

  void FillRecord(const Config& config);
  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt);
  /** Stops the own ticks and detaches the record; deletes the instance unless a tick runs, which
   *  then does when it ends. */
  void Close();
  /** The rest of the close, once no tick runs: closes the editor, keeps the record and deletes the
   *  instance. */
  void FinishClose();
  VstIntPtr HostCall(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.f);

  // Set-up and activation.
  VstIntPtr SetSampleRateFromHost(float sampleRate);
  VstIntPtr SetBlockSizeFromHost(VstIntPtr blockSize);
  void SetMains(bool on);

  // Programs and texts (IPlugVST2Texts.cpp).
  VstIntPtr SetProgram(VstIntPtr program);
  VstIntPtr GetProgramName(int program, void* buffer);
  VstIntPtr SetProgramName(const void* name);
  VstIntPtr GetParamText(VstInt32 opcode, int paramIdx, void* buffer) const;
  VstIntPtr SetParamFromString(int paramIdx, const void* text);
  VstIntPtr GetPluginText(VstInt32 opcode, void* buffer) const;

  // The editor (IPlugVST2Editor.cpp).
  VstIntPtr EditorDispatch(VstInt32 opcode, void* ptr);
  VstIntPtr GetEditorRect(ERect** rect);
  /** Opens the editor in the host's window; refused while one is open or when the window cannot
   *  be made. */
  VstIntPtr OpenEditor(void* parent);
  VstIntPtr CloseEditor();
  void TickEditor() override;
  /** The corner resizer has given the editor a new size: the host is asked to fit its window. */
  void EditorResizeFromUI(int viewWidth, int viewHeight) override;
  /** One UI tick, unless one is running on another thread. */
  void Tick();
  /** A tick of the wrapper's own timer: none while an editor is open. */
  void OwnTick();
  /** The own timer's tick: it holds the instance through its life, which a close may end before
   *  the tick begins. */
  std::function<void()> OwnTimerTick();

  // Audio (IPlugVST2Process.cpp).
  template <typename Sample>
  void ProcessReplacing(Sample** inputs, Sample** outputs, int nFrames);
  void ProcessAccumulating(float** inputs, float** outputs, int nFrames);
  /** The host's channels, when all of them are there. */
  template <typename Sample>
  static bool HasChannels(Sample** channels);

  bool InGesture(int paramIdx) const;

  /** What the ticks and the close share. It outlives the instance while the own timer's tick holds
   *  it: that tick may begin just as a close on another thread ends. */
  struct Life
  {
    explicit Life(IPlugVST2* p) : plug(p) {}
    IPlugVST2* const plug;
    std::mutex mutex;
    int ticks = 0; // running, on any thread, nested ones included
    std::atomic<bool> closed{false}; // set under the mutex
  };

  /** A tick's hold on the instance, refused once it is closed. The last to let go of a closed
   *  instance finishes its close: nothing may use the instance after this is destroyed. */
  class TickScope
  {
  public:
    explicit TickScope(std::shared_ptr<Life> life);
    ~TickScope();
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;
    explicit operator bool() const { return mHeld; }

  private:
    std::shared_ptr<Life> mLife;
    bool mHeld;
  };

  std::list<AEffect> mRecord; // one zero-filled record, its node handed on at close to outlive the instance
  AEffect& mAEffect;
  std::shared_ptr<Life> mLife;
  audioMasterCallback mHostCallback;
  ERect mEditRect{};
#if defined _WIN32
  WinTimer mOwnTimer; // of the creating thread, from construction to close
#else
  TimerThread mOwnTimer; // while switched on
#endif
  std::mutex mTickMutex;
  std::atomic<bool> mEditorOpen{false}; // set under mTickMutex: a running own tick ends first
  std::mutex mProgramMutex; // the presets' values and names, and the current program
  RelaxedAtomic<int> mCurrentProgram{0};
  std::atomic<bool> mOpen{false}; // the host has opened the plug-in: its parameters have reached the engine
  std::unique_ptr<std::atomic<int>[]> mGestures; // open editor gestures per parameter
};

} // namespace iplug
