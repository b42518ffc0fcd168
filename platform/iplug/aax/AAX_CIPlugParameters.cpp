/*
 * Maps the host's parameter IDs to plug-in indices and back: "1" to "N" name indices 0 to N-1, and
 * one further ID is the master bypass. Create keeps any exception from MakePlug out of the host by
 * returning null.
 */
#include "AAX_CIPlugParameters.h"

#include "../IPlug_include_in_plug_hdr.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace iplug {

AAX_IEffectParameters* AAX_CIPlugParameters::Create()
{
  // Nothing may be thrown into the host.
  try
  {
    return MakePlug(InstanceInfo{});
  }
  catch (...)
  {
    return nullptr;
  }
}

int AAX_CIPlugParameters::ParamIdxFromID(AAX_CParamID paramID, int nParams)
{
  // A first character outside 1 to 9 refuses "03", "-1" and "0", so any accepted number is at
  // least 1.
  if (!paramID || paramID[0] < '1' || paramID[0] > '9')
    return -1;
  const char* end = paramID + std::strlen(paramID);
  int number = 0;
  const auto [pos, error] = std::from_chars(paramID, end, number);
  if (error != std::errc() || pos != end || number > nParams)
    return -1;
  return number - 1;
}

void AAX_CIPlugParameters::IDFromParamIdx(int paramIdx, char (&id)[kMaxIDSize])
{
  std::snprintf(id, kMaxIDSize, "%d", paramIdx + 1);
}

bool AAX_CIPlugParameters::IsMasterBypassID(AAX_CParamID paramID)
{
  return paramID && std::strcmp(paramID, cDefaultMasterBypassID) == 0;
}

} // namespace iplug
