#pragma once
// Synthetic input to a plug-in's editor window, in editor units at the editor's draw scale, each
// step followed by the plug-in taking what the server sent it. A window test mixes it in and says
// where the display and the window are and how its format lets the plug-in take events.

#include "VirtualDisplay.h"

#include <initializer_list>

namespace xtest {

class EditorWindowInput
{
protected:
  virtual ~EditorWindowInput() = default;

  virtual VirtualDisplay& Screen() = 0;
  virtual Window PluginWindow() const = 0;
  virtual void Settle() = 0;

  void MoveTo(float ux, float uy)
  {
    Screen().MoveTo(PluginWindow(), static_cast<int>(ux * mScale), static_cast<int>(uy * mScale));
    Settle();
  }
  void Click(float ux, float uy, int button = 1)
  {
    MoveTo(ux, uy);
    Screen().Press(button);
    Screen().Release(button);
    Settle();
  }
  /** Presses at (fromX, fromY), moves to (toX, toY) in steps, releases. */
  void Drag(float fromX, float fromY, float toX, float toY, int steps)
  {
    MoveTo(fromX, fromY);
    Screen().Press();
    for (int step = 1; step <= steps; step++)
      MoveTo(fromX + (toX - fromX) * static_cast<float>(step) / static_cast<float>(steps),
             fromY + (toY - fromY) * static_cast<float>(step) / static_cast<float>(steps));
    Screen().Release();
    Settle();
  }
  void Type(std::initializer_list<const char*> keys)
  {
    for (const char* key : keys)
      Screen().Type(key);
    Settle();
  }

  float mScale = 1.f; // the editor's draw scale
};

} // namespace xtest
