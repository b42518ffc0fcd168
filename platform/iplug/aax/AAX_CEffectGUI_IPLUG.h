#pragma once
// The framework's AAX editor object: opens and closes the plug-in's editor through its delegate,
// in the host's native window.

#include "aax/AAX_CEffectGUI.h"

namespace iplug {

class IPlugAAX;

class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI
{
public:
  /** The effect-GUI procedure; null when the object cannot be made. */
  static AAX_IEffectGUI* Create();

  /** Closes an editor still open. */
  ~AAX_CEffectGUI_IPLUG() override;

  /** Refuses a parameters object that is not one of this framework's plug-ins. */
  AAX_Result Initialize(AAX_IEffectParameters* effectParameters) override;
  /** The open editor's size in pixels, else the configured size. */
  AAX_Result GetViewSize(AAX_Point* size) const override;

private:
  void CreateViewContainer() override;
  void DeleteViewContainer() override;

  IPlugAAX* mPlug = nullptr;
};

} // namespace iplug
