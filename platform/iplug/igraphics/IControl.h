#pragma once
// The base of every control: its rectangles, its one normalised value and the parameter it is bound
// to, its mouse hooks and its drawing. A control belongs to the IGraphics it is attached to.

#include "../IPlugParameter.h"
#include "IGraphicsStructs.h"

namespace iplug::igraphics {

class IGraphics;
class IGEditorDelegate;

class IControl
{
public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter);
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  virtual void OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {}
  virtual void OnMouseUp(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {}
  virtual void OnMouseDrag(float /*x*/, float /*y*/, float /*dX*/, float /*dY*/, const IMouseMod& /*mod*/) {}
  virtual void OnMouseDblClick(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {}
  virtual void OnMouseWheel(float /*x*/, float /*y*/, const IMouseMod& /*mod*/, float /*d*/) {}
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();
  /** The rectangles have been set or changed: on attachment and by SetTargetAndDrawRECTs. */
  virtual void OnResize() {}
  virtual void Draw(IGraphics& g) = 0;

  /** Value entry ended with text: read it with the parameter's conversion and apply it. */
  virtual void OnTextEntryCompletion(const char* str, int valIdx);
  /** Value entry ended with an item of the parameter's menu. */
  virtual void OnPopupMenuSelection(int itemIdx, int valIdx);

  virtual bool IsHit(float x, float y) const { return mTargetRECT.Contains(x, y); }

  // One value, index 0; the value-index arguments follow the framework's calls.
  double GetValue(int /*valIdx*/ = 0) const { return mValue; }
  void SetValue(double value, int /*valIdx*/ = 0) { mValue = value; }
  int GetValIdxForPos(float /*x*/, float /*y*/) const { return 0; }
  /** A value from the plug-in's side: no host is told. Skipped when equal to the current value and
   *  while the mouse holds this control. */
  void SetValueFromDelegate(double value, int valIdx = 0);
  /** Sets the parameter's default and sends it, as an edit. */
  void SetValueToDefault(int valIdx = kNoValIdx);
  /** Clamps the value to 0..1 and queues a redraw; with triggerAction the value is also sent to the
   *  plug-in as an edit and the other controls of the parameter follow it. */
  void SetDirty(bool triggerAction = true, int valIdx = kNoValIdx);
  bool IsDirty() const { return mDirty; }
  void SetClean() { mDirty = false; }

  int GetParamIdx() const { return mParamIdx; }
  const IParam* GetParam() const;

  /** Opens value entry for the parameter: its menu when enumerated, else a 40 × 16 text field
   *  centred on the control. Does nothing while prompts are disabled. */
  void PromptUserInput(int valIdx = 0);
  void SetDisablePrompt(bool disable) { mDisablePrompt = disable; }
  int GetTextEntryLength() const { return mTextEntryLength; }

  const IRECT& GetRECT() const { return mRECT; }
  const IRECT& GetTargetRECT() const { return mTargetRECT; }
  void SetTargetAndDrawRECTs(const IRECT& bounds);

  /** A disabled control is drawn at blend weight 0.25 and gets no mouse events. */
  void SetDisabled(bool disable);
  bool IsDisabled() const { return mDisabled; }
  void Hide(bool hide);
  bool IsHidden() const { return mHide; }
  bool GetMouseDblAsSingleClick() const { return mDblAsSingleClick; }
  bool GetMouseIsOver() const { return mMouseIsOver; }

  const IText& GetText() const { return mText; }
  void SetText(const IText& text) { mText = text; }
  const IBlend& GetBlend() const { return mBlend; }
  int GetTag() const { return mTag; }

  /** Runs an animation of durationMs on the editor's clock; each frame redraws the control. */
  void StartAnimation(double durationMs);
  bool IsAnimating() const { return mAnimationDuration > 0.; }
  /** 0 at the start of the animation, 1 at its end. */
  double GetAnimationProgress() const { return mAnimationProgress; }
  /** Called by the editor before each frame. */
  void Animate();

  /** Where the control drew last, in editor units: kept by the graphics context, which redraws
   *  that place when the control changes. */
  const IRECT& GetDrawnBounds() const { return mDrawnBounds; }
  void SetDrawnBounds(const IRECT& bounds) { mDrawnBounds = bounds; }

  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  /** Called by IGraphics::AttachControl. */
  void Attach(IGraphics& graphics, IGEditorDelegate& delegate, int tag);

protected:
  /** Shift or Ctrl: ten times finer drags and wheel steps. */
  static bool IsFineControl(const IMouseMod& mod) { return mod.S || mod.C; }

  IRECT mRECT, mTargetRECT;
  IText mText;
  IBlend mBlend;
  int mTextEntryLength = 7;
  bool mDisablePrompt = true;
  bool mDblAsSingleClick = false;
  bool mMouseIsOver = false;

private:
  void ApplyUserInput(double normalized, int valIdx);

  IGraphics* mGraphics = nullptr;
  IGEditorDelegate* mDelegate = nullptr;
  int mParamIdx;
  int mTag = kNoTag;
  double mValue = 0.;
  IRECT mDrawnBounds;
  bool mDirty = true;
  bool mDisabled = false;
  bool mHide = false;
  double mAnimationStart = 0., mAnimationDuration = 0., mAnimationProgress = 0.;
};

} // namespace iplug::igraphics
