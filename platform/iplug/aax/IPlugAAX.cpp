/*
 * Answers an AAX host for one plug-in instance. The host sees the plug-in's parameters at indices
 * 0 to N-1 and the master bypass at index N, and one chunk of the parameter values. Rendering goes
 * through ProcessHostBlock with the bypass flag. Values from the host reach the plug-in and then
 * its editor. Edits from the editor are posted to the host's automation delegate as touch,
 * set-value and release requests.
 */
#include "IPlugAAX.h"

#include <cstdio>
#include <cstring>

namespace iplug {

namespace {

constexpr const char* kMasterBypassName = "Master Bypass";

AAX_Result CopyText(const char* text, char* buffer, int32_t size)
{
  if (!buffer || size <= 0)
    return AAX_ERROR_NULL_OBJECT;
  // snprintf writes at most size-1 characters and a terminator, so a long name is cut rather than
  // overrun: with a size of 4, the bypass name comes out as "Mas".
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
  return AAX_SUCCESS;
}

/** Hands the automation delegate and the parameter's ID to post, when the host offers a delegate. */
template <typename Post>
void PostToHost(AAX_IAutomationDelegate* automation, int paramIdx, Post post)
{
  if (!automation)
    return;
  char id[AAX_CIPlugParameters::kMaxIDSize];
  AAX_CIPlugParameters::IDFromParamIdx(paramIdx, id);
  post(*automation, id);
}

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo&, const Config& config)
: IPlugAPIBase(config)
, IPlugProcessor(config)
{
}

AAX_Result IPlugAAX::EffectInit()
{
  AAX_CSampleRate sampleRate = 0.f;
  // The rate is read before OnReset so that the reset sees the host's rate. A failed read returns
  // the host's error unchanged and never reaches SetSampleRate.
  if (const AAX_Result result = Controller()->GetSampleRate(&sampleRate); result != AAX_SUCCESS)
    return result;
  if (!IsUsableSampleRate(sampleRate))
    return AAX_ERROR_INVALID_ARGUMENT;
  SetSampleRate(sampleRate);
  ParamChangeScope changes(*this);
  OnReset();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::TimerWakeup()
{
  OnTimer();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetNumberOfParameters(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = NParams() + 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetParameterIDFromIndex(int32_t index, char* paramID, int32_t size) const
{
  // The bypass index is tested first, so the range check below refuses only indices below 0 or
  // past N. With 4 parameters, indices 0 to 3 give "1" to "4" and index 4 gives the bypass ID.
  if (index == NParams())
    return CopyText(cDefaultMasterBypassID, paramID, size);
  if (index < 0 || index > NParams())
    return AAX_ERROR_INVALID_PARAMETER_INDEX;
  char id[kMaxIDSize];
  IDFromParamIdx(index, id);
  return CopyText(id, paramID, size);
}

AAX_Result IPlugAAX::GetParameterName(AAX_CParamID paramID, char* name, int32_t size) const
{
  if (IsMasterBypassID(paramID))
    return CopyText(kMasterBypassName, name, size);
  // The name is copied only when GetParam yields a parameter for the index; otherwise the ID is
  // refused.
  const IParam* param = GetParam(ParamIdxFromID(paramID, NParams()));
  return param ? CopyText(param->GetName(), name, size) : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result IPlugAAX::GetParameterIsAutomatable(AAX_CParamID paramID, bool* automatable) const
{
  const IParam* param = GetParam(ParamIdxFromID(paramID, NParams()));
  if (!param && !IsMasterBypassID(paramID))
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!automatable)
    return AAX_ERROR_NULL_OBJECT;
  *automatable = !param || param->GetCanAutomate();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const
{
  const IParam* param = GetParam(ParamIdxFromID(paramID, NParams()));
  if (!param && !IsMasterBypassID(paramID))
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!value)
    return AAX_ERROR_NULL_OBJECT;
  *value = param ? param->GetNormalized() : mMasterBypass ? 1. : 0.;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID paramID, double value)
{
  const int paramIdx = ParamIdxFromID(paramID, NParams());
  if (paramIdx < 0 && !IsMasterBypassID(paramID))
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // Written this way so that a NaN fails too, since every comparison with it is false.
  if (!(value >= 0. && value <= 1.))
    return AAX_ERROR_INVALID_ARGUMENT;

  if (paramIdx < 0)
  {
    // Any value from 0.5 up turns the bypass on.
    mMasterBypass = value >= 0.5;
    return AAX_SUCCESS;
  }
  SetParameterFromHost(paramIdx, value);
  // The editor is sent the value the parameter now holds, read back after the host's value was
  // applied.
  SendParameterValueFromDelegate(paramIdx, GetParam(paramIdx)->GetNormalized(), true);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
  if (index != 0)
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  if (!chunkID)
    return AAX_ERROR_NULL_OBJECT;
  *chunkID = ChunkID();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
  if (chunkID != ChunkID())
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  *size = static_cast<uint32_t>(ChunkSize());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CheckChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) const
{
  if (chunkID != ChunkID())
    return AAX_ERROR_INVALID_CHUNK_ID;
  return chunk && chunk->fData ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
  if (const AAX_Result result = CheckChunk(chunkID, chunk); result != AAX_SUCCESS)
    return result;
  // The host's buffer may be larger than needed; fSize is then cut to the bytes written. With 4
  // parameters the chunk holds 4 × 8 = 32 bytes.
  if (chunk->fSize < ChunkSize())
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  IByteChunk state;
  SerializeState(state);
  std::memcpy(chunk->fData, state.GetData(), static_cast<size_t>(state.Size()));
  chunk->fSize = state.Size();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
  if (const AAX_Result result = CheckChunk(chunkID, chunk); result != AAX_SUCCESS)
    return result;
  // Only an exact size is taken, unlike GetChunk, so a chunk saved with another parameter count
  // changes nothing.
  if (chunk->fSize != ChunkSize())
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  IByteChunk state;
  state.PutBytes(chunk->fData, chunk->fSize);
  ParamChangeScope changes(*this); // the values and their pass, with no other change between them
  UnserializeState(state, 0);
  // After the values are in, the plug-in hears a preset recall and then the restore, in that
  // order.
  OnParamReset(kPresetRecall);
  OnRestoreState();
  return AAX_SUCCESS;
}

void IPlugAAX::RenderAudio(AAX_SIPlugRenderInfo* renderInfo)
{
  // Whatever the plug-in does here for the editor or the host waits for the UI thread.
  AudioThreadScope audioThread;
  // A null render info or a null frame-count pointer renders nothing.
  if (!renderInfo || !renderInfo->mNumSamples)
    return;
  ProcessHostBlock(renderInfo->mAudioInputs, NInChannels(), renderInfo->mAudioOutputs, NOutChannels(),
                   *renderInfo->mNumSamples, mMasterBypass);
}

void IPlugAAX::BeginInformHostOfParamChange(int paramIdx)
{
  // The three posts bracket one edit for the host: touch when it starts, set-value for each
  // change, release when it ends.
  PostToHost(AutomationDelegate(), paramIdx, [](AAX_IAutomationDelegate& host, const char* id) {
    host.PostTouchRequest(id);
  });
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  PostToHost(AutomationDelegate(), paramIdx, [normalizedValue](AAX_IAutomationDelegate& host, const char* id) {
    host.PostSetValueRequest(id, normalizedValue);
  });
}

void IPlugAAX::EndInformHostOfParamChange(int paramIdx)
{
  PostToHost(AutomationDelegate(), paramIdx, [](AAX_IAutomationDelegate& host, const char* id) {
    host.PostReleaseRequest(id);
  });
}

} // namespace iplug
