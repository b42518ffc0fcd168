#pragma once
// The VST3 format wrapper: one plug-in instance as a VST3 host sees it, processor and edit
// controller in one object. Besides the plug-in's own parameters (ids = indices) the host sees a
// host-bypass parameter and a program-change parameter over the factory presets.

#include "../IPlugAPIBase.h"
#include "../IPlugAtomic.h"
#include "../IPlugProcessor.h"
#include "../IPlugTimerThread.h"
#include "vst3/irunloop.h"
#include "vst3/singlecomponenteffect.h"

#include <atomic>
#include <mutex>

namespace iplug {

class IPlugVST3View;

class IPlugVST3 : public IPlugAPIBase,
                  public IPlugProcessor,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Linux::ITimerHandler
{
public:
  static constexpr Steinberg::Vst::ParamID kBypassParam = 0x62706173; // 'bpas'
  static constexpr Steinberg::Vst::ParamID kPresetParam = 0x70727374; // 'prst'
  static constexpr Steinberg::Vst::ProgramListID kFactoryPresetsList = 1;
  static constexpr Steinberg::Linux::TimerInterval kTimerIntervalMs = 20;

  IPlugVST3(const InstanceInfo& info, const Config& config);
  ~IPlugVST3() override;

  // FUnknown, for every interface base; also answers ITimerHandler.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPluginBase. The first initialize makes the host's parameter objects and program list, runs the
  // parameter pass and registers the UI timer with the host's run loop; a second one changes nothing.
  // A host may offer no run loop (Ardour 7 offers one only to an open editor): the UI timer then runs
  // on a thread of the plug-in's own, from setActive(true) to setActive(false) or terminate, except
  // while an editor view is open, whose own timer on the host's run loop ticks instead.
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult PLUGIN_API terminate() override;

  // IComponent: one stereo input bus and one stereo output bus.
  Steinberg::int32 PLUGIN_API getBusCount(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir) override;
  Steinberg::tresult PLUGIN_API getBusInfo(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                           Steinberg::int32 index, Steinberg::Vst::BusInfo& bus) override;
  Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                            Steinberg::int32 index, Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
  /** The parameter values, then the host bypass as an int32; reads only that much from the stream.
   *  Both answer kOutOfMemory if an allocation fails. */
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

  // IAudioProcessor
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir, Steinberg::int32 index,
                                                  Steinberg::Vst::SpeakerArrangement& arr) override;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
  Steinberg::uint32 PLUGIN_API getTailSamples() override;

  // IEditController: a value the host sets here is the plug-in's at once, in its state too (the
  // host bypass included); a program change waits for the block that brings it.
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  /** "editor": a new view of the editor, when the plug-in has one. */
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // ITimerHandler: the UI tick, on the host's UI thread; an open view's timer ticks instead.
  void PLUGIN_API onTimer() override;

  // What an editor view asks of its plug-in.
  /** The view is opening: it becomes the one view, and its timer the only tick. False when
   *  another view is open. */
  bool AttachView(IPlugVST3View* view);
  void DetachView(IPlugVST3View* view);
  /** The open view's tick: the UI tick, then the editor's redraw. */
  void TickEditor() override;
  void EditorResizeFromUI(int viewWidth, int viewHeight) override;

  /** The controller's parameter object takes the value first, then the framework's push. */
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;

  /** Every change, and every pass, leaves the controller's values to be brought up to date. */
  void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1) override;
  using IPlugAPIBase::OnParamChange;

protected:
  void ParamLockReleased() override;
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  static constexpr int kNumChannels = 2;

  void MakeControllerParameters();
  void MakeProgramList();
  void ConnectRunLoop();
  void DisconnectRunLoop();
  void Tick();
  /** With mTimerMutex held: the own timer runs while active with neither run loop nor view. */
  void UpdateOwnTimer();
  /** Brings every controller parameter object up to the value the plug-in holds. */
  void SyncControllerValues();
  Steinberg::tresult ReadState(Steinberg::IBStream* state);
  Steinberg::tresult WriteState(Steinberg::IBStream* state);
  void ApplyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  /** A program change recalls the preset, unless the plug-in holds that program's values unedited:
   *  then it is a change the host still had queued from before, and must not undo a restore. */
  void SelectPreset(int presetIdx);
  /** A host or editor change that moved a value: the plug-in no longer holds a program unedited. */
  void NoteEdit(int paramIdx, double valueBefore);
  /** Runs after all values are stored by a restore or a recall. */
  void AfterRestore();

  bool mInitialized = false;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  TimerThread mOwnTimer;
  std::mutex mTimerMutex;
  bool mActive = false;
  std::atomic<IPlugVST3View*> mView{nullptr};
  RelaxedAtomic<bool> mHostBypass{false};
  static constexpr int kEdited = -1;
  // The program whose values the plug-in holds, kEdited once a value has changed since. A restore
  // counts as the program the host shows.
  RelaxedAtomic<int> mUneditedPreset{kEdited};
  std::atomic<bool> mRestartPending{false};
  std::atomic<bool> mControllerBehind{false}; // a change ran since the controller's values were synced
};

} // namespace iplug
