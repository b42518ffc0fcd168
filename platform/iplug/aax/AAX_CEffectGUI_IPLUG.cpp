#include "AAX_CEffectGUI_IPLUG.h"

#include "../igraphics/IGraphics.h"
#include "IPlugAAX.h"

#include <new>

namespace iplug {

AAX_IEffectGUI* AAX_CEffectGUI_IPLUG::Create()
{
  return new (std::nothrow) AAX_CEffectGUI_IPLUG;
}

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  if (mPlug && GetViewContainerPtr())
    mPlug->CloseWindow();
}

AAX_Result AAX_CEffectGUI_IPLUG::Initialize(AAX_IEffectParameters* effectParameters)
{
  mPlug = dynamic_cast<IPlugAAX*>(effectParameters);
  return mPlug ? AAX_CEffectGUI::Initialize(effectParameters) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(AAX_Point* size) const
{
  if (!mPlug)
    return AAX_ERROR_NOT_INITIALIZED;
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  if (const igraphics::IGraphics* ui = mPlug->GetUI())
  {
    size->horz = static_cast<float>(ui->WindowWidth());
    size->vert = static_cast<float>(ui->WindowHeight());
  }
  else
  {
    size->horz = static_cast<float>(mPlug->GetConfig().plugWidth);
    size->vert = static_cast<float>(mPlug->GetConfig().plugHeight);
  }
  return AAX_SUCCESS;
}

// On Windows the host's view container is its HWND, and the editor embeds its window there. The
// Linux build serves only our own hosts, which give no window: the editor stays offscreen there.
void AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
#if defined _WIN32
  constexpr bool kEmbed = true;
#else
  constexpr bool kEmbed = false;
#endif
  mPlug->OpenWindow(GetViewContainerPtr(), kEmbed);
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
  mPlug->CloseWindow();
}

} // namespace iplug
