#include "IPlugVST2.h"

#include <climits>
#include <new>

namespace iplug {

namespace {

std::mutex gClosedMutex;
std::list<AEffect> gClosedRecords;

/** Takes over the records of closed instances until the module unloads: a host may still call
 *  through one (a second close), and then finds its object null. A record comes in a list node made
 *  with its instance, so that taking it over allocates nothing and a close cannot fail. */
void KeepClosedRecord(std::list<AEffect>& record)
{
  std::lock_guard lock(gClosedMutex);
  gClosedRecords.splice(gClosedRecords.end(), record);
}

/** The version as 1000 × major + 100 × minor + 10 × revision of the configuration's version word. */
VstInt32 RecordVersion(int vendorVersion)
{
  return 1000 * (vendorVersion >> 16) + 100 * (vendorVersion >> 8 & 0xFF) + 10 * (vendorVersion & 0xFF);
}

} // namespace

IPlugVST2::IPlugVST2(const InstanceInfo& info, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
, mRecord(1)
, mAEffect(mRecord.front())
, mLife(std::make_shared<Life>(this))
, mHostCallback(info.mVSTHostCallback)
, mGestures(std::make_unique<std::atomic<int>[]>(config.nParams))
{
  FillRecord(config);
#if defined _WIN32
  mOwnTimer.Start(kTimerIntervalMs, OwnTimerTick());
#endif
}

IPlugVST2* IPlugVST2::Instance(AEffect* effect)
{
  return effect ? static_cast<IPlugVST2*>(effect->object) : nullptr;
}

void IPlugVST2::FillRecord(const Config& config)
{
  mAEffect.magic = kEffectMagic;
  mAEffect.dispatcher = VSTDispatcher;
  mAEffect.process = VSTProcess;
  mAEffect.setParameter = VSTSetParameter;
  mAEffect.getParameter = VSTGetParameter;
  mAEffect.processReplacing = VSTProcessReplacing;
  mAEffect.processDoubleReplacing = VSTProcessDoubleReplacing;
  mAEffect.numPrograms = config.nPresets;
  mAEffect.numParams = config.nParams;
  mAEffect.numInputs = NInChannels();
  mAEffect.numOutputs = NOutChannels();
  mAEffect.flags = effFlagsCanReplacing | effFlagsCanDoubleReplacing | (config.plugHasUI ? effFlagsHasEditor : 0);
  mAEffect.initialDelay = config.latency;
  mAEffect.ioRatio = 1.f;
  mAEffect.object = this;
  mAEffect.uniqueID = config.uniqueID;
  mAEffect.version = RecordVersion(config.vendorVersion);
}

VstIntPtr IPlugVST2::HostCall(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  return mHostCallback && !mLife->closed ? mHostCallback(&mAEffect, opcode, index, value, ptr, opt) : 0;
}

VstIntPtr VSTCALLBACK IPlugVST2::VSTDispatcher(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                               void* ptr, float opt)
{
  IPlugVST2* plug = Instance(effect);
  if (!plug)
    return 0;
  try
  {
    return plug->Dispatch(opcode, index, value, ptr, opt);
  }
  catch (...)
  {
    return 0; // no exception crosses into the host
  }
}

VstIntPtr IPlugVST2::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
  switch (opcode)
  {
    case effOpen:
      OnParamReset(kReset);
      mOpen.store(true, std::memory_order_release);
      return 0;
    case effClose: Close(); return 0;
    case effSetProgram: return SetProgram(value);
    case effGetProgram: return mCurrentProgram;
    case effSetProgramName: return SetProgramName(ptr);
    case effGetProgramName: GetProgramName(mCurrentProgram, ptr); return 0;
    case effGetProgramNameIndexed: return GetProgramName(index, ptr);
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName: return GetParamText(opcode, index, ptr);
    case effCanBeAutomated: return GetParam(index) && GetParam(index)->GetCanAutomate() ? 1 : 0;
    case effString2Parameter: return SetParamFromString(index, ptr);
    case effSetSampleRate: return SetSampleRateFromHost(opt);
    case effSetBlockSize: return SetBlockSizeFromHost(value);
    case effMainsChanged: SetMains(value != 0); return 0;
    case effEditGetRect:
    case effEditOpen:
    case effEditClose:
    case effEditIdle: return EditorDispatch(opcode, ptr);
    case effGetPlugCategory: return kPlugCategEffect;
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString: return GetPluginText(opcode, ptr);
    case effGetVendorVersion: return mAEffect.version;
    case effGetVstVersion: return kVstVersion;
    case effSetProcessPrecision: return value == kVstProcessPrecision32 || value == kVstProcessPrecision64 ? 1 : 0;
    default: return 0;
  }
}

void IPlugVST2::Close()
{
  mOwnTimer.Stop();
  bool ticking;
  {
    std::lock_guard lock(mLife->mutex);
    mLife->closed = true;
    mAEffect.object = nullptr;
    ticking = mLife->ticks > 0;
  }
  if (!ticking)
    FinishClose();
}

void IPlugVST2::FinishClose()
{
  CloseEditor();
  KeepClosedRecord(mRecord);
  delete this;
}

VstIntPtr IPlugVST2::SetSampleRateFromHost(float sampleRate)
{
  if (!IsUsableSampleRate(sampleRate))
    return 0;
  SetSampleRate(sampleRate);
  ParamChangeScope changes(*this);
  OnReset();
  return 0;
}

VstIntPtr IPlugVST2::SetBlockSizeFromHost(VstIntPtr blockSize)
{
  if (blockSize <= 0 || blockSize > INT_MAX)
    return 0;
  try
  {
    SetBlockSize(static_cast<int>(blockSize)); // the only step that allocates, so it goes first
  }
  catch (const std::bad_alloc&)
  {
    return 0;
  }
  ParamChangeScope changes(*this);
  OnReset();
  return 0;
}

// Linux: the own thread ticks while switched on; off, it stops after one more tick, so that
// whatever waits for the UI thread reaches the host.
void IPlugVST2::SetMains(bool on)
{
  {
    ParamChangeScope changes(*this);
    OnActivate(on);
    if (!on)
      OnReset();
  }
#if !defined _WIN32
  if (on)
    mOwnTimer.Start(std::chrono::milliseconds(kTimerIntervalMs), OwnTimerTick());
  else
    mOwnTimer.Stop();
#endif
}

// Hosts call this on any thread, their audio thread included (Ardour, for automation), so what the
// change causes for the host and the editor waits for the UI tick.
void VSTCALLBACK IPlugVST2::VSTSetParameter(AEffect* effect, VstInt32 index, float value)
{
  if (IPlugVST2* plug = Instance(effect))
  {
    AudioThreadScope audioThread;
    plug->SetParameterFromHost(index, value);
  }
}

float VSTCALLBACK IPlugVST2::VSTGetParameter(AEffect* effect, VstInt32 index)
{
  IPlugVST2* plug = Instance(effect);
  const IParam* param = plug ? plug->GetParam(index) : nullptr;
  return param ? static_cast<float>(param->GetNormalized()) : 0.f;
}

bool IPlugVST2::InGesture(int paramIdx) const
{
  return paramIdx >= 0 && paramIdx < NParams() && mGestures[paramIdx].load(std::memory_order_relaxed) > 0;
}

void IPlugVST2::BeginInformHostOfParamChange(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return;
  mGestures[paramIdx].fetch_add(1, std::memory_order_relaxed);
  HostCall(audioMasterBeginEdit, paramIdx);
}

void IPlugVST2::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  const bool ownGesture = !InGesture(paramIdx);
  if (ownGesture)
    HostCall(audioMasterBeginEdit, paramIdx);
  HostCall(audioMasterAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
  if (ownGesture)
    HostCall(audioMasterEndEdit, paramIdx);
}

void IPlugVST2::EndInformHostOfParamChange(int paramIdx)
{
  if (!InGesture(paramIdx))
    return;
  mGestures[paramIdx].fetch_sub(1, std::memory_order_relaxed);
  HostCall(audioMasterEndEdit, paramIdx);
}

} // namespace iplug
