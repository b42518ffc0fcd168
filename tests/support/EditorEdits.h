#pragma once
// What a person does in an open editor, for tests that edit on the UI thread.

#include "iplug/igraphics/IControl.h"
#include "iplug/igraphics/IGraphics.h"

/** Presses the control of paramIdx in its middle, drags it by dy editor units and lets go. */
inline void DragControl(iplug::igraphics::IGraphics& ui, int paramIdx, float dy)
{
  iplug::igraphics::IRECT r;
  ui.ForControlWithParam(paramIdx, [&](iplug::igraphics::IControl& c) { r = c.GetRECT(); });
  ui.OnMouseDown(r.MW(), r.MH(), {.L = true});
  ui.OnMouseDrag(r.MW(), r.MH() + dy, 0.f, dy, {.L = true});
  ui.OnMouseUp(r.MW(), r.MH() + dy, {.L = true});
}
