// AAX SetChunk with any bytes. The first byte picks the chunk ID: 0 the plug-in's own, anything
// else the ID in the next four bytes; the rest is the chunk, its size the bytes there are.
// Refused: nothing changed. Taken: the plug-in hands out what it took and takes that back
// unchanged, and renders a block into finite samples. After each step: every parameter in range,
// the caches equal to the parameters, the crossover rule.

#include "ByteReader.h"
#include "Check.h"
#include "aaxhost/Controller.h"
#include "iplug/aax/AAX_CIPlugParameters.h"

#include <memory>
#include <vector>

namespace {

std::vector<char> ChunkOf(AAX_IEffectParameters& effect, AAX_CTypeID id)
{
  std::vector<char> bytes(kNumParams * sizeof(double));
  AAX_SPlugInChunk chunk;
  chunk.fSize = static_cast<int32_t>(bytes.size());
  chunk.fData = bytes.data();
  fuzz::Require(effect.GetChunk(id, &chunk) == AAX_SUCCESS, "GetChunk");
  bytes.resize(static_cast<size_t>(chunk.fSize));
  return bytes;
}

void RequireFiniteBlock(Quenvara& plug)
{
  fuzz::TestBlock block;
  int32_t frames = fuzz::TestBlock::kFrames;
  AAX_SIPlugRenderInfo info;
  info.mAudioInputs = block.Channels();
  info.mAudioOutputs = block.Channels();
  info.mNumSamples = &frames;
  info.mEffectParameters = &plug;
  plug.RenderAudio(&info);
  block.RequireFinite();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::ByteReader input(data, size);
  aaxhost::Controller controller;
  std::unique_ptr<AAX_IEffectParameters> effect(iplug::AAX_CIPlugParameters::Create());
  fuzz::Require(effect && effect->Initialize(&controller) == AAX_SUCCESS, "an initialised instance");
  auto* plug = dynamic_cast<Quenvara*>(effect.get());
  fuzz::Require(plug, "the parameters object is a Quenvara");
  const AAX_CTypeID ownID = static_cast<AAX_CTypeID>(plug->GetUniqueID());
  const std::vector<char> before = ChunkOf(*effect, ownID);

  const AAX_CTypeID id = input.Take<uint8_t>() == 0 ? ownID : input.Take<AAX_CTypeID>();
  std::vector<char> bytes;
  while (!input.AtEnd())
    bytes.push_back(static_cast<char>(input.Take<uint8_t>()));
  AAX_SPlugInChunk chunk;
  chunk.fSize = static_cast<int32_t>(bytes.size());
  chunk.fData = bytes.data();
  const AAX_Result result = effect->SetChunk(id, &chunk);
  fuzz::RequireInvariants(*plug);

  if (result != AAX_SUCCESS)
    fuzz::Require(ChunkOf(*effect, ownID) == before, "a refused chunk changes nothing");
  else
  {
    std::vector<char> taken = ChunkOf(*effect, ownID);
    AAX_SPlugInChunk again;
    again.fSize = static_cast<int32_t>(taken.size());
    again.fData = taken.data();
    fuzz::Require(effect->SetChunk(ownID, &again) == AAX_SUCCESS, "the plug-in takes its own chunk");
    fuzz::Require(ChunkOf(*effect, ownID) == taken, "its own chunk comes back unchanged");
  }
  RequireFiniteBlock(*plug);
  effect->TimerWakeup();
  fuzz::RequireInvariants(*plug);
  effect->Uninitialize();
  return 0;
}
