#pragma once
// One instance of a registered effect, made and driven as an AAX host does: the parameters object
// and the editor object through the procedures the description registered, the parameters object
// initialised with the host's controller, audio rendered through the algorithm component's render
// call, the state saved and restored as the effect's chunk.

#include "Controller.h"
#include "RecordingCollection.h"
#include "aax/AAX_IEffectGUI.h"

#include <vector>

namespace aaxhost {

class Instance
{
public:
  /** Throws std::runtime_error when the effect lacks a procedure or a component, or the parameters
   *  object cannot be made. Initialize is the test's to call. */
  Instance(const RecordingDescriptor& effect, Controller& controller);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  AAX_IEffectParameters& parameters() const { return *mParameters; }
  AAX_Result Initialize() { return mParameters->Initialize(&mController); }

  /** One block through the component's render call, as the audio thread makes it. */
  void Render(float** inputs, float** outputs, int32_t nFrames);

  /** The editor object, made and initialised on first use; null if it could not be. */
  AAX_IEffectGUI* gui();

  /** The chunk of the effect's first chunk ID, as large as the effect says. */
  std::vector<char> Chunk() const;
  AAX_Result SetChunk(std::vector<char> bytes);
  AAX_CTypeID ChunkID() const;

  /** A parameter's normalised value, or NaN when the effect has none of that ID. */
  double Value(AAX_CParamID paramID) const;

private:
  Controller& mController;
  AAX_CRenderProc mRender = nullptr;
  AAX_IEffectGUI* (*mMakeGUI)() = nullptr;
  AAX_IEffectParameters* mParameters = nullptr;
  AAX_IEffectGUI* mGUI = nullptr;
};

} // namespace aaxhost
