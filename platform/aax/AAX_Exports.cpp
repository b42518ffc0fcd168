/*
 * Implements the module's exported entry points over the host-services holder, the live-object
 * count and the effect registration.
 */
#include "AAX_Exports.h"

#include "AAX_CHostServices.h"
#include "AAX_CObjectCount.h"
#include "AAX_Register.h"

AAX_Result ACFStartup(AAX_IHostServices* hostServices)
{
  AAX_CHostServices::Set(hostServices);
  return AAX_SUCCESS;
}

AAX_Result ACFShutdown()
{
  AAX_CHostServices::Set(nullptr);
  return AAX_SUCCESS;
}

AAX_Result ACFRegisterPlugin(AAX_ICollection* collection)
{
  return AAXRegisterPlugin(collection);
}

AAX_Result ACFRegisterComponent(uint32_t, void** component)
{
  // The out pointer is cleared before the refusal, so the host reads null rather than leftover
  // memory.
  if (component)
    *component = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result ACFGetClassFactory(const char*, void** factory)
{
  if (factory)
    *factory = nullptr;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result ACFCanUnloadNow()
{
  // Any object still alive, such as an editor object not yet deleted, yields 1 and keeps the
  // module loaded.
  return AAX_CObjectCount::Live() == 0 ? AAX_SUCCESS : 1;
}

AAX_Result ACFGetSDKVersion(uint64_t* version)
{
  if (!version)
    return AAX_ERROR_NULL_OBJECT;
  *version = kAAX_SDKVersion;
  return AAX_SUCCESS;
}
