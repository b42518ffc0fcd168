/*
 * Makes the effect's parameters object in the constructor and the editor on demand, and
 * uninitializes and deletes both in the destructor; rendering and chunk calls all go through the
 * parameters object.
 */
#include "Instance.h"

#include <cmath>
#include <stdexcept>

namespace aaxhost {

Instance::Instance(const RecordingDescriptor& effect, Controller& controller)
: mController(controller)
{
  auto makeParameters = effect.ProcPtr<AAX_IEffectParameters>(AAX_eProcPtrID_Create_EffectParameters);
  mMakeGUI = effect.ProcPtr<AAX_IEffectGUI>(AAX_eProcPtrID_Create_EffectGUI);
  // Both procedures and a component are checked before anything is made, so a throw here leaves
  // nothing allocated.
  if (effect.components.empty() || !makeParameters || !mMakeGUI)
    throw std::runtime_error("the effect lacks a component or a creation procedure");
  mRender = effect.components.front().mRenderProc;
  if (!(mParameters = makeParameters()))
    throw std::runtime_error("the effect-parameters procedure made nothing");
}

Instance::~Instance()
{
  if (mGUI)
  {
    mGUI->Uninitialize();
    delete mGUI;
  }
  mParameters->Uninitialize();
  delete mParameters;
}

void Instance::Render(float** inputs, float** outputs, int32_t nFrames)
{
  AAX_SIPlugRenderInfo info;
  info.mAudioInputs = inputs;
  info.mAudioOutputs = outputs;
  // The render call reads the frame count through a pointer, which points at this by-value
  // parameter that lives for the whole call.
  info.mNumSamples = &nFrames;
  info.mEffectParameters = mParameters;
  AAX_SIPlugRenderInfo* const instances[] = {&info};
  mRender(instances, 1);
}

AAX_IEffectGUI* Instance::gui()
{
  // If Initialize fails, the editor is deleted and left null, so the next call tries to make it
  // again.
  if (!mGUI && (mGUI = mMakeGUI()) && mGUI->Initialize(mParameters) != AAX_SUCCESS)
  {
    delete mGUI;
    mGUI = nullptr;
  }
  return mGUI;
}

AAX_CTypeID Instance::ChunkID() const
{
  AAX_CTypeID id = 0;
  mParameters->GetChunkIDFromIndex(0, &id);
  return id;
}

std::vector<char> Instance::Chunk() const
{
  uint32_t size = 0;
  if (mParameters->GetChunkSize(ChunkID(), &size) != AAX_SUCCESS)
    return {};
  std::vector<char> bytes(size);
  AAX_SPlugInChunk chunk;
  chunk.fSize = static_cast<int32_t>(bytes.size());
  chunk.fData = bytes.data();
  if (mParameters->GetChunk(ChunkID(), &chunk) != AAX_SUCCESS)
    return {};
  // The vector is resized to the fSize GetChunk leaves, which may differ from the size
  // GetChunkSize reported.
  bytes.resize(static_cast<size_t>(chunk.fSize));
  return bytes;
}

AAX_Result Instance::SetChunk(std::vector<char> bytes)
{
  AAX_SPlugInChunk chunk;
  chunk.fSize = static_cast<int32_t>(bytes.size());
  chunk.fData = bytes.data();
  return mParameters->SetChunk(ChunkID(), &chunk);
}

double Instance::Value(AAX_CParamID paramID) const
{
  double value = 0.;
  return mParameters->GetParameterNormalizedValue(paramID, &value) == AAX_SUCCESS ? value : std::nan("");
}

} // namespace aaxhost
