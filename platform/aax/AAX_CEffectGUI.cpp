/*
 * Turns each parent window the host gives or takes into opening or closing the view; nothing opens
 * before Initialize succeeds.
 */
#include "AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effectParameters)
{
  if (!effectParameters)
    return AAX_ERROR_NULL_OBJECT;
  mEffectParameters = effectParameters;
  CreateViewContents();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  // Runs before the parameters pointer is cleared, since SetViewContainer refuses once it is null.
  SetViewContainer(nullptr);
  mEffectParameters = nullptr;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(void* nativeParent)
{
  if (!mEffectParameters)
    return AAX_ERROR_NOT_INITIALIZED;
  if (mViewContainer)
  {
    DeleteViewContainer();
    mViewContainer = nullptr;
  }
  if (nativeParent)
  {
    mViewContainer = nativeParent;
    CreateViewContainer();
  }
  return AAX_SUCCESS;
}
