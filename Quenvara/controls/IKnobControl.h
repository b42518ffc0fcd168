#pragma once
// Quenvara's rotary knob: a filmstrip with the parameter's value and unit over its lower edge.
// Alt-click resets to the default, a double-click opens value entry, and every release sends the
// value once more as an edit, so the host and the plug-in hear it even after a click that moved
// nothing.

#include "iplug/igraphics/IControls.h"

class IKnobControl : public iplug::igraphics::IBKnobControl
{
public:
  IKnobControl(const iplug::igraphics::IRECT& bounds, const iplug::igraphics::IBitmap& bitmap, int paramIdx,
               const iplug::igraphics::IText& text);
  ~IKnobControl() override = default;

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void Draw(iplug::igraphics::IGraphics& g) override;

  const iplug::igraphics::IRECT& GetTextRect() const { return mTextRect; }
  const iplug::igraphics::IRECT& GetKnobRect() const { return mKnobRect; }

private:
  iplug::igraphics::IRECT mTextRect;
  iplug::igraphics::IRECT mKnobRect;
};
