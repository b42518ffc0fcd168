#pragma once
// An effect instance's editor object as the host sees it. The host makes it with the effect-GUI
// procedure, initialises it with the instance's parameters object, gives it a native parent
// window to open in (null to close) and deletes it before the parameters object; all on its main
// thread.

#include "AAX.h"

class AAX_IEffectParameters;

class AAX_IEffectGUI
{
public:
  virtual ~AAX_IEffectGUI() = default;

  virtual AAX_Result Initialize(AAX_IEffectParameters* effectParameters) = 0;
  virtual AAX_Result Uninitialize() = 0;
  /** Opens the view in the native parent window; null closes it. */
  virtual AAX_Result SetViewContainer(void* nativeParent) = 0;
  virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
};
