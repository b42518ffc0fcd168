#pragma once
// An effect instance's parameters object as the host sees it, and what the host gives it: the
// controller (the instance's view of the host) and the automation delegate (where edits made on
// the plug-in's side go).
//
// The host makes the object with the effect-parameters procedure, calls Initialize once on its main
// thread, calls TimerWakeup periodically on that thread, delivers parameter values and chunks on
// its own threads, renders through the algorithm component on its audio thread, and deletes the
// object when the instance goes.

#include "AAX.h"

/** Where edits made on the plug-in's side go: a gesture is touch, set values, release. */
class AAX_IAutomationDelegate
{
public:
  virtual AAX_Result PostTouchRequest(AAX_CParamID paramID) = 0;
  virtual AAX_Result PostSetValueRequest(AAX_CParamID paramID, double normalizedValue) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID paramID) = 0;

protected:
  virtual ~AAX_IAutomationDelegate() = default;
};

class AAX_IController
{
public:
  virtual AAX_Result GetSampleRate(AAX_CSampleRate* sampleRate) const = 0;
  /** Null when the host takes no edits from the plug-in. */
  virtual AAX_IAutomationDelegate* GetAutomationDelegate() const = 0;

protected:
  virtual ~AAX_IController() = default;
};

/** A chunk's bytes in memory that the host owns. GetChunk writes into fData, which holds fSize
 *  bytes (at least GetChunkSize), and sets fSize to the bytes written; SetChunk reads fSize bytes. */
struct AAX_SPlugInChunk
{
  int32_t fSize = 0;
  void* fData = nullptr;
};

class AAX_IEffectParameters
{
public:
  virtual ~AAX_IEffectParameters() = default;

  virtual AAX_Result Initialize(AAX_IController* controller) = 0;
  virtual AAX_Result Uninitialize() = 0;
  /** The host's periodic call on its main thread. */
  virtual AAX_Result TimerWakeup() = 0;

  // Parameters: identifiers are short texts; values are normalised, 0 to 1. IDs and names are
  // copied into the caller's buffer of size bytes, cut short if they do not fit.
  virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, char* paramID, int32_t size) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID paramID, char* name, int32_t size) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID paramID, bool* automatable) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID paramID, double* value) const = 0;
  /** The host delivers a value: from automation, a control surface or its own parameter window. */
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID paramID, double value) = 0;

  // Chunks: the instance's saved state.
  virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
};
