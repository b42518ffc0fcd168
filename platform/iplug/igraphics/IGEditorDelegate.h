#pragma once
// An editor delegate whose editor is an IGraphics, made and laid out by two function objects.

#include "../IPlugEditorDelegate.h"

#include <functional>
#include <memory>

namespace iplug::igraphics {

class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  std::function<IGraphics*()> mMakeGraphicsFunc;
  std::function<void(IGraphics*)> mLayoutFunc;

  /** The host opens the editor: makes the graphics object when there is none, with the size and
   *  scale it had when last closed, and opens its window (layout, then OnUIOpen); with embed, in a
   *  window of this platform's window system inside pParent (IGraphics::OpenWindow). */
  void* OpenWindow(void* pParent, bool embed = false);
  /** The host closes the editor: keeps size and scale, deletes the graphics object and its controls. */
  void CloseWindow();
  /** The open editor's graphics object, null while closed. UI thread only. */
  IGraphics* GetUI() const { return mGraphics.get(); }
  /** The editor window's size in pixels: the open editor's, else what the size and scale saved at
   *  the last close give at the current screen scale. False, leaving w and h alone, while it has
   *  never been open. UI thread only. */
  bool GetEditorWindowSize(int& w, int& h) const;
  /** The editor's tick: the format's UI tick, then the redraw of what is dirty. The editor window
   *  calls it from a timer of its own where the window system gives it one (Windows); here, with
   *  no UI tick of the delegate's own, only the redraw. UI thread only. */
  virtual void TickEditor();
  /** The screen's pixels per unit (the host's UI scale), for the open editor and every later one. */
  void SetScreenScale(float scale);
  float GetScreenScale() const { return mScreenScale; }

  /** The result of the graphics-making function, null when none is installed. */
  IGraphics* CreateGraphics();
  void LayoutUI(IGraphics* pGraphics);

  /** Sets every control bound to the parameter, when an editor is open, then runs OnParamChangeUI. */
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override;

  /** A right click on a control asks the host for its context menu of the parameter; x and y in
   *  editor units. The format wrappers that have such a menu override this. */
  virtual void PopupHostContextMenuForParam(int /*paramIdx*/, float /*x*/, float /*y*/) {}

private:
  std::unique_ptr<IGraphics> mGraphics;
  int mLastWidth = 0, mLastHeight = 0;
  float mLastScale = 0.f;
  float mScreenScale = 1.f;
};

} // namespace iplug::igraphics
