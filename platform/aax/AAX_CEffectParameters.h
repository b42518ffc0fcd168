#pragma once
// The library's base of an effect's parameters object: keeps the host's controller and receives
// the instance's share of each render call.

#include "AAX_CObjectCount.h"
#include "AAX_IEffectParameters.h"
#include "AAX_SIPlugSetupInfo.h"

class AAX_CEffectParameters : public AAX_IEffectParameters, private AAX_CObjectCount
{
public:
  /** Keeps the controller, then EffectInit. A null controller is refused. */
  AAX_Result Initialize(AAX_IController* controller) override;
  AAX_Result Uninitialize() override;
  AAX_Result TimerWakeup() override { return AAX_SUCCESS; }

  /** Audio thread: this instance's share of a render call. */
  virtual void RenderAudio(AAX_SIPlugRenderInfo* renderInfo) = 0;

  /** The component's render call: each instance's share to its parameters object. */
  static void StaticRenderAudio(AAX_SIPlugRenderInfo* const instances[], int32_t count);

protected:
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }
  AAX_IController* Controller() const { return mController; }
  /** The host's automation delegate; null before Initialize or when the host offers none. */
  AAX_IAutomationDelegate* AutomationDelegate() const;

private:
  AAX_IController* mController = nullptr;
};
