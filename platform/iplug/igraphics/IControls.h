#pragma once
// The framework's stock bitmap controls, the knob and slider bases, and the corner resizer.

#include "IControl.h"

namespace iplug::igraphics {

/** A control that shows an image. */
class IBitmapBase
{
public:
  explicit IBitmapBase(const IBitmap& bitmap) : mBitmap(bitmap) {}
protected:
  /** Frame 1 + round((N − 1) × value), limited to 1..N. */
  int FrameForValue(double value) const;

  IBitmap mBitmap;
};

/** One image at its frame size, the frame picked by the value. */
class IBitmapControl : public IControl, public IBitmapBase
{
public:
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter, EBlend blend = EBlend::Default);
  void Draw(IGraphics& g) override;
};

/** A click steps the value to the next of the bitmap's N states, from the last back to the first;
 *  a double-click counts as a click. */
class IBSwitchControl : public IBitmapControl
{
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};

/** Drags move the value relative to where the press began; the wheel nudges it. */
class IKnobControlBase : public IControl
{
public:
  IKnobControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  virtual IRECT GetKnobDragBounds() const { return mTargetRECT; }

protected:
  EDirection mDirection;
  double mGearing;
  double mMouseDragValue = 0.;
  bool mMouseDown = false;
  bool mHideCursorOnDrag = true;
};

/** A rotary knob drawn from a filmstrip; its rectangle is one frame centred in the bounds. */
class IBKnobControl : public IKnobControlBase, public IBitmapBase
{
public:
  IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx,
                EDirection direction = EDirection::Vertical, double gearing = 4.);
  void Draw(IGraphics& g) override;
};

/** A handle that travels along a track; drags move it relative to where the press began. */
class ISliderControlBase : public IControl
{
public:
  ISliderControlBase(const IRECT& bounds, int paramIdx, EDirection direction, double gearing, float handleSize);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;

protected:
  /** Sets the value from the mouse's place in bounds, rounded to 0.001, and sends it. */
  void SnapToMouse(float x, float y, EDirection direction, const IRECT& bounds, int valIdx = kNoValIdx,
                   double scalarMin = 0., double scalarMax = 1.);

  EDirection mDirection;
  double mGearing;
  IRECT mTrackBounds;
  float mHandleSize;
  double mMouseDragValue = 0.;
  bool mMouseDown = false;
  bool mHideCursorOnDrag = true;
};

/** A slider of a handle image over a track image. */
class IBSliderControl : public ISliderControlBase, public IBitmapBase
{
public:
  IBSliderControl(float x, float y, float trackLength, const IBitmap& handleBitmap, const IBitmap& trackBitmap,
                  int paramIdx, EDirection direction = EDirection::Vertical, double gearing = 1.);

  /** Sets the track bounds to the track image centred in the drawing rectangle. */
  void OnResize() override;
  void Draw(IGraphics& g) override;
  /** The handle's rectangle at value; a negative value means the current one. */
  IRECT GetHandleBounds(double value = -1.) const;

protected:
  IBitmap mTrackBitmap;
};

/** The handle in the bottom-right corner that rescales (or resizes) the editor. */
class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(const IRECT& graphicsBounds, float size, const IColor& color,
                        const IColor& mouseOverColor, const IColor& dragColor);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void Draw(IGraphics& g) override;
  /** Puts the handle in the corner of the editor's bounds: its size is in units, so it scales
   *  with the editor like every other control. */
  void OnRescale();

private:
  float mSize;
  IColor mColor, mMouseOverColor, mDragColor;
};

} // namespace iplug::igraphics
