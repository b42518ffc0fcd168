#pragma once
// The AAX format wrapper: one plug-in instance as an AAX host sees it, the parameters object that
// the effect-parameters procedure makes.
//
// No parameter pass follows construction: each parameter reaches OnParamChange when the host
// delivers its value, and all of them, in index order, when the host restores the chunk. OnReset
// runs once, when the host initialises the instance, after the sample rate has been read;
// OnActivate never runs. The one chunk, identified by the plug-in's unique ID, holds the parameter
// values. The host sees no preset list.

#include "../IPlugAPIBase.h"
#include "../IPlugProcessor.h"
#include "AAX_CIPlugParameters.h"

namespace iplug {

class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const Config& config);

  /** The UI tick. */
  AAX_Result TimerWakeup() override;

  // The plug-in's parameters, then the master bypass.
  AAX_Result GetNumberOfParameters(int32_t* count) const override;
  AAX_Result GetParameterIDFromIndex(int32_t index, char* paramID, int32_t size) const override;
  AAX_Result GetParameterName(AAX_CParamID paramID, char* name, int32_t size) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID paramID, bool* automatable) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const override;
  /** A value outside 0 to 1, or not finite, is refused and changes nothing. */
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value) override;

  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
  /** A chunk of another ID or size is refused and changes nothing; non-finite values in it leave
   *  their parameters as they were. */
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

  /** A missing channel or a null frame count is safe: missing channels give silence. */
  void RenderAudio(AAX_SIPlugRenderInfo* renderInfo) override;

protected:
  AAX_Result EffectInit() override;

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

private:
  AAX_CTypeID ChunkID() const { return static_cast<AAX_CTypeID>(GetUniqueID()); }
  int ChunkSize() const { return NParams() * static_cast<int>(sizeof(double)); }
  /** The ID is the chunk's and the chunk has bytes. */
  AAX_Result CheckChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) const;
};

} // namespace iplug
