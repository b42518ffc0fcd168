/*
 * Implements the VST3 format as a single-component effect: one object is both processor and
 * controller, and its controller holds one parameter object per plug-in parameter plus a host
 * bypass and a preset-list parameter. initialize builds those parameters and the factory program
 * list once, then registers for the host's Linux run-loop timer if the host offers one. Otherwise
 * setActive and terminate start and stop an own timer thread, which runs only while active with no
 * run loop and no attached view. Values arrive from host blocks, from setParamNormalized and from
 * the editor; each marks the controller behind, and ParamLockReleased copies the processor's
 * values back into the controller objects. The state is the serialized parameter values followed
 * by a 32-bit bypass flag.
 */
#include "IPlugVST3.h"

#include "IPlugVST3Parameter.h"
#include "IPlugVST3View.h"
#include "vst3/ustring.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug {

namespace {

// Only audio bus 0 in either direction exists, so getBusInfo, activateBus and getBusArrangement
// all reject every other bus through this one test.
bool IsMainAudioBus(MediaType type, BusDirection dir, int32 index)
{
  return type == kAudio && (dir == kInput || dir == kOutput) && index == 0;
}

/** Reads exactly size bytes, however the stream splits them; false if it ends or fails first. */
bool ReadFully(IBStream* stream, void* buffer, int32 size)
{
  auto* bytes = static_cast<char*>(buffer);
  for (int32 done = 0; done < size;)
  {
    int32 n = 0;
    // A read of zero bytes counts as the end, so a stalled stream cannot loop forever; a count
    // above what was asked is refused too. Example: size 16, reads of 10 then 6 give true, while
    // 10 then 0 give false.
    if (stream->read(bytes + done, size - done, &n) != kResultOk || n <= 0 || n > size - done)
      return false;
    done += n;
  }
  return true;
}

bool WriteFully(IBStream* stream, const void* buffer, int32 size)
{
  // IBStream::write takes a non-const pointer, hence the cast; the loop mirrors ReadFully.
  auto* bytes = static_cast<char*>(const_cast<void*>(buffer));
  for (int32 done = 0; done < size;)
  {
    int32 n = 0;
    if (stream->write(bytes + done, size - done, &n) != kResultOk || n <= 0 || n > size - done)
      return false;
    done += n;
  }
  return true;
}

} // namespace

IPlugVST3::IPlugVST3(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
{
}

IPlugVST3::~IPlugVST3()
{
  // Unregisters this object from the host's run loop so no timer call reaches it after
  // destruction.
  DisconnectRunLoop();
}

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  // The run loop needs this object as a timer handler; the returned interface carries a reference,
  // hence the addRef.
  if (obj && iidEqual(iid, Linux::ITimerHandler::iid.data()))
  {
    addRef();
    *obj = static_cast<Linux::ITimerHandler*>(this);
    return kResultOk;
  }
  return SingleComponentEffect::queryInterface(iid, obj);
}

uint32 PLUGIN_API IPlugVST3::addRef()
{
  return SingleComponentEffect::addRef();
}

uint32 PLUGIN_API IPlugVST3::release()
{
  return SingleComponentEffect::release();
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  // A second initialize is a no-op, so the base and the run loop are set up once per
  // initialize/terminate pair.
  if (mInitialized)
    return kResultOk;
  SingleComponentEffect::initialize(context);
  mInitialized = true;

  // Parameters survive terminate, so a later initialize finds them present and does not add
  // duplicates.
  if (parameters.getParameterCount() == 0)
  {
    EnsureDefaultPreset();
    MakeControllerParameters();
    MakeProgramList();
  }
  // Hands every current value to the plug-in once, before any processing.
  OnParamReset(kReset);
  ConnectRunLoop();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  {
    std::lock_guard lock(mTimerMutex);
    mActive = false;
    // With mActive false this stops the own timer, under the same mutex as every other start and
    // stop.
    UpdateOwnTimer();
  }
  DisconnectRunLoop();
  mInitialized = false;
  return SingleComponentEffect::terminate();
}

void IPlugVST3::MakeControllerParameters()
{
  for (int i = 0; i < NParams(); i++)
    parameters.addParameter(std::make_unique<IPlugVST3Parameter>(*GetParam(i), static_cast<ParamID>(i)));

  ParameterInfo bypass{};
  bypass.id = kBypassParam;
  toString16("Host Bypass", bypass.title, 128);
  toString16("Bypass", bypass.shortTitle, 128);
  // One step makes the plain value 0 or 1, which the bypass tests below compare against 1.
  bypass.stepCount = 1;
  bypass.unitId = kRootUnitId;
  bypass.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass;
  parameters.addParameter(std::make_unique<Parameter>(bypass));

  ParameterInfo preset{};
  preset.id = kPresetParam;
  toString16("Preset", preset.title, 128);
  toString16("Preset", preset.shortTitle, 128);
  // N presets give N-1 steps, so the plain value is the preset index; with 7 presets a normalized
  // 0.5 maps to 3. With no presets it stays 0.
  preset.stepCount = std::max(NPresets() - 1, 0);
  preset.unitId = kRootUnitId;
  preset.flags = ParameterInfo::kIsProgramChange | ParameterInfo::kIsList;
  std::vector<std::string> names;
  for (int p = 0; p < NPresets(); p++)
    names.emplace_back(GetPresetName(p));
  parameters.addParameter(std::make_unique<StringListParameter>(preset, std::move(names)));
}

void IPlugVST3::MakeProgramList()
{
  ProgramList list("Factory Presets", kFactoryPresetsList);
  for (int p = 0; p < NPresets(); p++)
    list.addProgram(GetPresetName(p));
  addProgramList(list);

  UnitInfo root{};
  root.id = kRootUnitId;
  root.parentUnitId = kNoParentUnitId;
  toString16("Root", root.name, 128);
  root.programListId = kFactoryPresetsList;
  addUnit(root);
}

void IPlugVST3::ConnectRunLoop()
{
  FUnknown* context = getHostContext();
  void* runLoop = nullptr;
  // Connects only once, and only if the host context answers for a run loop; the reference that
  // query returns is kept until DisconnectRunLoop releases it.
  if (mRunLoop || !context || context->queryInterface(Linux::IRunLoop::iid.data(), &runLoop) != kResultOk || !runLoop)
    return;
  mRunLoop = static_cast<Linux::IRunLoop*>(runLoop);
  // On a failed registration the run loop is dropped, so UpdateOwnTimer falls back to the own
  // thread.
  if (mRunLoop->registerTimer(this, kTimerIntervalMs) != kResultOk)
    DisconnectRunLoop();
}

void IPlugVST3::DisconnectRunLoop()
{
  if (!mRunLoop)
    return;
  mRunLoop->unregisterTimer(this);
  mRunLoop->release();
  mRunLoop = nullptr;
}

void PLUGIN_API IPlugVST3::onTimer()
{
  // While a view is attached, its ticks through TickEditor drive the work instead.
  if (!mView)
    Tick();
}

void IPlugVST3::Tick()
{
  OnTimer();
  // The exchange clears the flag, so one restart answers any number of preset selections made
  // since the last tick.
  if (mRestartPending.exchange(false))
    restartComponent(kParamValuesChanged);
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  // Only the editor view type is offered, and only when the plug-in has a UI.
  if (!name || std::strcmp(name, ViewType::kEditor) != 0 || !GetConfig().plugHasUI)
    return nullptr;
  return new IPlugVST3View(*this);
}

bool IPlugVST3::AttachView(IPlugVST3View* view)
{
  std::lock_guard lock(mTimerMutex);
  if (mView)
    return false;
  mOwnTimer.Stop(); // its last tick first: from here on the view's timer is the UI thread's
  mView = view;
  return true;
}

void IPlugVST3::DetachView(IPlugVST3View* view)
{
  std::lock_guard lock(mTimerMutex);
  if (mView != view)
    return;
  mView = nullptr;
  UpdateOwnTimer();
}

void IPlugVST3::UpdateOwnTimer()
{
  // Exactly one of the run loop, the view or this thread ticks at a time. Every caller holds
  // mTimerMutex.
  if (mActive && !mRunLoop && !mView)
    mOwnTimer.Start(std::chrono::milliseconds(kTimerIntervalMs), [this] { onTimer(); });
  else
    mOwnTimer.Stop();
}

void IPlugVST3::TickEditor()
{
  Tick();
  IGEditorDelegate::TickEditor();
}

void IPlugVST3::EditorResizeFromUI(int viewWidth, int viewHeight)
{
  // Reads the view pointer once so the test and the call see the same view.
  if (IPlugVST3View* view = mView)
    view->ResizeFromUI(viewWidth, viewHeight);
}

void IPlugVST3::SyncControllerValues()
{
  for (int i = 0; i < NParams(); i++)
    if (Parameter* parameter = parameters.getParameter(i))
      parameter->setNormalized(GetParam(i)->GetNormalized());
  if (Parameter* bypass = parameters.getParameter(kBypassParam))
    bypass->setNormalized(mHostBypass ? 1. : 0.);
}

int32 PLUGIN_API IPlugVST3::getBusCount(MediaType type, BusDirection dir)
{
  // One audio bus each way and no event buses.
  return type == kAudio && (dir == kInput || dir == kOutput) ? 1 : 0;
}

tresult PLUGIN_API IPlugVST3::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
  if (!IsMainAudioBus(type, dir, index))
    return kInvalidArgument;
  bus.mediaType = kAudio;
  bus.direction = dir;
  bus.channelCount = kNumChannels;
  toString16(dir == kInput ? "Input" : "Output", bus.name, 128);
  bus.busType = kMain;
  bus.flags = BusInfo::kDefaultActive;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::activateBus(MediaType type, BusDirection dir, int32 index, TBool)
{
  return IsMainAudioBus(type, dir, index) ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
  {
    ParamChangeScope changes(*this);
    // The change scope ends before mTimerMutex is taken, so OnActivate runs without that lock
    // held.
    OnActivate(state != 0);
  }
  std::lock_guard lock(mTimerMutex);
  mActive = state != 0;
  UpdateOwnTimer();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  try
  {
    return ReadState(state);
  }
  catch (const std::bad_alloc&)
  {
    return kOutOfMemory;
  }
}

tresult PLUGIN_API IPlugVST3::getState(IBStream* state)
{
  if (!state)
    return kInvalidArgument;
  try
  {
    return WriteState(state);
  }
  catch (const std::bad_alloc&)
  {
    return kOutOfMemory;
  }
}

tresult IPlugVST3::ReadState(IBStream* state)
{
  // Everything is read before anything changes, so a short or failing stream changes nothing.
  std::vector<char> bytes(NParams() * sizeof(double) + sizeof(int32));
  if (!ReadFully(state, bytes.data(), static_cast<int32>(bytes.size())))
    return kResultFalse;

  ParamChangeScope changes(*this); // the values and their pass, with no other change between them
  IByteChunk chunk;
  chunk.PutBytes(bytes.data(), static_cast<int>(bytes.size()));
  // UnserializeState returns where the values end, or a negative on failure; the bypass flag is
  // read from that position.
  const int bypassPos = UnserializeState(chunk, 0);
  int32 bypass = 0;
  if (bypassPos < 0 || chunk.Get(&bypass, bypassPos) < 0)
    return kResultFalse;

  mHostBypass = bypass != 0;
  AfterRestore();
  if (const Parameter* preset = parameters.getParameter(kPresetParam))
    mUneditedPreset = static_cast<int>(preset->toPlain(preset->getNormalized()));
  return kResultOk;
}

tresult IPlugVST3::WriteState(IBStream* state)
{
  IByteChunk chunk;
  {
    ParamChangeScope changes(*this); // values between changes, which keep the rules between them
    SerializeState(chunk);
  }
  const int32 bypass = mHostBypass ? 1 : 0;
  // Appended after the values, matching the layout ReadState expects.
  chunk.Put(&bypass);
  return WriteFully(state, chunk.GetData(), chunk.Size()) ? kResultOk : kResultFalse;
}

void IPlugVST3::AfterRestore()
{
  OnParamReset(kPresetRecall);
  OnRestoreState();
}

void IPlugVST3::OnParamChange(int paramIdx, EParamSource source, int sampleOffset)
{
  // Marks the controller objects for the sync in ParamLockReleased.
  mControllerBehind = true;
  IPlugAPIBase::OnParamChange(paramIdx, source, sampleOffset);
}

// The controller's parameter objects are written on several threads (the host's values with a block,
// editor edits, restores); once changes have been carried out they are brought to the values they
// ended with, so that what the host reads back is what the processor holds.
void IPlugVST3::ParamLockReleased()
{
  IPlugAPIBase::ParamLockReleased();
  if (mControllerBehind.exchange(false))
    SyncControllerValues();
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  // Only one stereo input with one stereo output is accepted.
  const bool stereo = numIns == 1 && numOuts == 1 && inputs && outputs && inputs[0] == SpeakerArr::kStereo &&
                      outputs[0] == SpeakerArr::kStereo;
  return stereo ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  if (!IsMainAudioBus(kAudio, dir, index))
    return kInvalidArgument;
  arr = SpeakerArr::kStereo;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

uint32 PLUGIN_API IPlugVST3::getTailSamples()
{
  return kNoTail;
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
    return kResultFalse;
  // A block size of 0 is accepted; only negative sizes are refused.
  if (!IsUsableSampleRate(setup.sampleRate) || setup.maxSamplesPerBlock < 0)
    return kInvalidArgument;
  try
  {
    SetBlockSize(setup.maxSamplesPerBlock); // the only step that allocates, so it goes first
  }
  catch (const std::bad_alloc&)
  {
    return kOutOfMemory; // an exception must not cross into the host
  }
  SetSampleRate(setup.sampleRate);
  ParamChangeScope changes(*this);
  OnReset();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  if (!state)
  {
    ParamChangeScope changes(*this);
    OnReset();
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  // Whatever the plug-in does here for the editor or the host waits for the UI thread.
  AudioThreadScope audioThread;
  {
    // Changes are applied even when the block below has no output.
    ParamChangeScope changes(*this); // tried once for all of the block's changes
    ApplyParameterChanges(data.inputParameterChanges);
  }

  // With no input bus the plug-in gets null channels and a count of 0.
  AudioBusBuffers* out = data.numOutputs > 0 ? data.outputs : nullptr;
  const AudioBusBuffers* in = data.numInputs > 0 ? data.inputs : nullptr;
  // An empty block still goes through: it ends a block like any other.
  if (!out || data.numSamples < 0)
    return kResultOk;
  // Outputs are always reported as not silent.
  out->silenceFlags = 0;

  if (data.symbolicSampleSize == kSample32)
    ProcessHostBlock(in ? in->channelBuffers32 : nullptr, in ? in->numChannels : 0, out->channelBuffers32,
                     out->numChannels, data.numSamples, mHostBypass);
  else if (data.symbolicSampleSize == kSample64)
    ProcessHostBlock(in ? in->channelBuffers64 : nullptr, in ? in->numChannels : 0, out->channelBuffers64,
                     out->numChannels, data.numSamples, mHostBypass);
  return kResultOk;
}

void IPlugVST3::ApplyParameterChanges(IParameterChanges* changes)
{
  const int32 nQueues = changes ? changes->getParameterCount() : 0;
  for (int32 q = 0; q < nQueues; q++)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    const int32 nPoints = queue ? queue->getPointCount() : 0;
    int32 offset = 0;
    ParamValue value = 0.;
    // Only a queue's last point counts, and its offset is ignored: points 0.2 at 0 and 0.7 at 128
    // apply 0.7. Queues that are empty, fail or hold a non-finite value are skipped.
    if (nPoints <= 0 || queue->getPoint(nPoints - 1, offset, value) != kResultOk || !std::isfinite(value))
      continue;

    const ParamID id = queue->getParameterId();
    Parameter* parameter = parameters.getParameter(id);
    if (!parameter)
      continue;
    // Clamped so plain values stay inside each parameter's range.
    value = std::clamp(value, 0., 1.);
    parameter->setNormalized(value);

    if (id == kBypassParam)
      mHostBypass = parameter->toPlain(value) >= 1.;
    else if (id == kPresetParam)
      SelectPreset(static_cast<int>(parameter->toPlain(value)));
    else
    {
      // The value before the change lets NoteEdit tell whether the preset was actually edited.
      const double before = GetParam(static_cast<int>(id))->Value();
      SetParameterFromHost(static_cast<int>(id), value);
      NoteEdit(static_cast<int>(id), before);
    }
  }
}

void IPlugVST3::SelectPreset(int presetIdx)
{
  // The unedited preset is not recalled again, so a host repeating the same value every block
  // restores it only once; an index RestorePreset refuses changes nothing.
  if (presetIdx == mUneditedPreset || !RestorePreset(presetIdx))
    return;
  AfterRestore();
  mUneditedPreset = presetIdx;
  // The restart is left to the UI tick, since this runs inside process.
  mRestartPending = true; // the host re-reads the controller's values on the next tick
}

void IPlugVST3::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // The controller object is updated first, so what the host reads back matches the editor.
  if (Parameter* parameter = parameters.getParameter(static_cast<ParamID>(paramIdx)))
    parameter->setNormalized(normalizedValue);
  const double before = GetParam(paramIdx) ? GetParam(paramIdx)->Value() : 0.;
  IPlugAPIBase::SendParameterValueFromUI(paramIdx, normalizedValue);
  NoteEdit(paramIdx, before);
}

void IPlugVST3::NoteEdit(int paramIdx, double valueBefore)
{
  // Compared exactly: a change that leaves the value as it was keeps the preset unedited.
  if (GetParam(paramIdx) && GetParam(paramIdx)->Value() != valueBefore)
    mUneditedPreset = kEdited;
}

// The host sends the same value to the processor with a later block, if it processes at all: a
// host may save, duplicate or undo before then, and the value must be in what it saves. So it is
// the plug-in's at once; when it comes again with a block it changes nothing further.
tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  if (!std::isfinite(value))
    return kInvalidArgument;
  // The base rejects unknown IDs before anything here changes.
  const tresult result = SingleComponentEffect::setParamNormalized(id, value);
  if (result != kResultOk)
    return result;
  value = std::clamp(value, 0., 1.);
  // The preset parameter only updates the controller object here; it selects a preset when its
  // value arrives with a block.
  if (id == kBypassParam)
    mHostBypass = parameters.getParameter(id)->toPlain(value) >= 1.;
  else if (id < static_cast<ParamID>(NParams()))
  {
    const int paramIdx = static_cast<int>(id);
    const double before = GetParam(paramIdx)->Value();
    SetParameterFromHost(paramIdx, value);
    NoteEdit(paramIdx, before);
    // The editor receives the value the plug-in ended with, which SetParameterFromHost may have
    // changed from what the host sent.
    SendParameterValueFromDelegate(paramIdx, GetParam(paramIdx)->GetNormalized(), true);
  }
  return result;
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  // Parameter indices are passed as IDs directly, as they were assigned in
  // MakeControllerParameters.
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  endEdit(static_cast<ParamID>(paramIdx));
}

} // namespace iplug
