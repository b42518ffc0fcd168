#pragma once
// The library's base of an effect's editor object: keeps the parameters object it belongs to and
// turns the host's view container into creating and deleting the view.

#include "AAX_CObjectCount.h"
#include "AAX_IEffectGUI.h"

class AAX_CEffectGUI : public AAX_IEffectGUI, private AAX_CObjectCount
{
public:
  ~AAX_CEffectGUI() override = default;

  /** Keeps the parameters object, then CreateViewContents. A null one is refused. */
  AAX_Result Initialize(AAX_IEffectParameters* effectParameters) override;
  /** Deletes an open view first. */
  AAX_Result Uninitialize() override;
  AAX_Result SetViewContainer(void* nativeParent) override;

protected:
  virtual void CreateViewContents() {}
  /** The host has given a parent window: open the view in it. */
  virtual void CreateViewContainer() = 0;
  /** The host takes the parent window away: close the view. */
  virtual void DeleteViewContainer() = 0;

  AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
  void* GetViewContainerPtr() const { return mViewContainer; }

private:
  AAX_IEffectParameters* mEffectParameters = nullptr;
  void* mViewContainer = nullptr;
};
