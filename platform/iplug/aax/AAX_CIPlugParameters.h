#pragma once
// The framework's AAX parameters object: the host's parameter IDs, "1" to "N" for the plug-in's
// parameters 0 to N-1, and the master bypass, which the framework keeps itself: while it is on the
// inputs go to the outputs untouched.

#include "../IPlugAtomic.h"
#include "aax/AAX_CEffectParameters.h"

namespace iplug {

class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  /** The effect-parameters procedure: a new instance through MakePlug; null when that fails. */
  static AAX_IEffectParameters* Create();

  /** The index of the plug-in parameter with that ID, or -1 when there is none. */
  static int ParamIdxFromID(AAX_CParamID paramID, int nParams);
  /** The ID of a plug-in parameter, written into id, which holds kMaxIDSize characters. */
  static constexpr int kMaxIDSize = 16;
  static void IDFromParamIdx(int paramIdx, char (&id)[kMaxIDSize]);
  static bool IsMasterBypassID(AAX_CParamID paramID);

protected:
  RelaxedAtomic<bool> mMasterBypass{false};
};

} // namespace iplug
