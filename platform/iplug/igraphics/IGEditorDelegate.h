#pragma once
// An editor delegate whose editor is an IGraphics, made and laid out by two function objects.

#include "../IPlugEditorDelegate.h"

#include <functional>

namespace iplug::igraphics {

class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  using IEditorDelegate::IEditorDelegate;

  std::function<IGraphics*()> mMakeGraphicsFunc;
  std::function<void(IGraphics*)> mLayoutFunc;
};

} // namespace iplug::igraphics
