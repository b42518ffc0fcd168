/*
 * Keeps the host's controller, through which the automation delegate is reached, and routes each
 * render call to every instance's own parameters object.
 */
#include "AAX_CEffectParameters.h"

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* controller)
{
  if (!controller)
    return AAX_ERROR_NULL_OBJECT;
  mController = controller;
  return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
  mController = nullptr;
  return AAX_SUCCESS;
}

AAX_IAutomationDelegate* AAX_CEffectParameters::AutomationDelegate() const
{
  return mController ? mController->GetAutomationDelegate() : nullptr;
}

void AAX_CEffectParameters::StaticRenderAudio(AAX_SIPlugRenderInfo* const instances[], int32_t count)
{
  // Null arrays, null entries and entries with no parameters object are skipped rather than
  // rendered.
  for (int32_t i = 0; instances && i < count; i++)
    if (AAX_SIPlugRenderInfo* info = instances[i]; info && info->mEffectParameters)
      static_cast<AAX_CEffectParameters*>(info->mEffectParameters)->RenderAudio(info);
}
