#pragma once
// Quenvara's slider: a handle image over a track image, with the value and unit at the bottom of
// the track. A press puts the handle's centre under the mouse, Alt-click resets to the default, a
// double-click opens value entry, and every release sends the value once more as an edit.

#include "iplug/igraphics/IControls.h"

class ISliderControl : public iplug::igraphics::IBSliderControl
{
public:
  ISliderControl(float x, float y, float trackLength, const iplug::igraphics::IBitmap& handleBitmap,
                 const iplug::igraphics::IBitmap& trackBitmap, int paramIdx, iplug::igraphics::EDirection direction,
                 double gearing, const iplug::igraphics::IText& text);
  ~ISliderControl() override = default;

  void OnMouseDown(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const iplug::igraphics::IMouseMod& mod) override;
  void Draw(iplug::igraphics::IGraphics& g) override;

  const iplug::igraphics::IRECT& GetTextRect() const { return mTextRect; }

private:
  iplug::igraphics::IRECT mTextRect;
};
