/*
 * Runs the module's effect description for the host, keeping exceptions inside and tracing any
 * failed result.
 */
#include "AAX_Register.h"

#include "AAX_CHostServices.h"

#include <cstdio>

AAX_Result AAXRegisterPlugin(AAX_ICollection* collection)
{
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  AAX_Result result;
  try
  {
    result = GetEffectDescriptions(collection);
  }
  catch (...)
  {
    result = AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  if (result != AAX_SUCCESS)
  {
    // snprintf cuts the message to fit the 64 bytes.
    char message[64];
    std::snprintf(message, sizeof message, "AAXRegisterPlugin: GetEffectDescriptions failed (%d)",
                  static_cast<int>(result));
    AAX_CHostServices::Trace(message);
  }
  return result;
}
