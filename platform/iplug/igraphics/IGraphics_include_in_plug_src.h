#pragma once
// Included once by the plug-in's editor source: defines MakeGraphics for the platform this copy is
// built for. OS_MAC builds make an IGraphicsMac and need BUNDLE_ID and SHARED_RESOURCES_SUBPATH
// defined before this include; OS_WIN builds make an IGraphicsWin on the module's own resources.

#if defined OS_MAC
  #include "IGraphicsMac.h"
  #if !defined BUNDLE_ID || !defined SHARED_RESOURCES_SUBPATH
    #error "define BUNDLE_ID and SHARED_RESOURCES_SUBPATH before including this header"
  #endif
#elif defined OS_WIN
  #include "IGraphicsWin.h"
#else
  #error "compile the editor with one of OS_MAC or OS_WIN"
#endif

namespace iplug::igraphics {

/** A new graphics object for the delegate; the caller owns it. */
IGraphics* MakeGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 0, float scale = 1.f)
{
#if defined OS_MAC
  auto* pGraphics = new IGraphicsMac(dlg, w, h, fps, scale);
  pGraphics->SetBundleID(BUNDLE_ID);
  pGraphics->SetSharedResourcesSubPath(SHARED_RESOURCES_SUBPATH);
#else
  auto* pGraphics = new IGraphicsWin(dlg, w, h, fps, scale);
  pGraphics->SetWinModuleHandle(gHINSTANCE);
#endif
  return pGraphics;
}

} // namespace iplug::igraphics
