/*
 * Adds an effect's algorithm component, pairing the setup record with the parameters class's
 * static render call.
 */
#include "AAX_SIPlugSetupInfo.h"

#include "AAX_CEffectParameters.h"
#include "AAX_ICollection.h"

AAX_Result AAX_DescribeAlgorithmComponent(AAX_IEffectDescriptor* descriptor, const AAX_SIPlugSetupInfo& setupInfo)
{
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;
  return descriptor->AddComponent({setupInfo, &AAX_CEffectParameters::StaticRenderAudio});
}
