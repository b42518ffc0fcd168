/*
 * Value entry and value text for controls: the prompt may take an enlarged text style, and drawing
 * skips controls without a parameter or with an empty display string.
 */
#include "ValueEntry.h"

#include "iplug/igraphics/IGraphics.h"

using namespace iplug::igraphics;

void PromptValueEntry(IControl& control, float x, float y)
{
  const IText saved = control.GetText();
#if defined OS_WIN
  IText larger = saved;
  larger.mSize = static_cast<float>(static_cast<double>(saved.mSize) * 1.25);
  control.SetText(larger);
#endif
  control.PromptUserInput(control.GetValIdxForPos(x, y));
  // The text style is restored at once, so the value text drawn later keeps its original size.
  control.SetText(saved);
}

void DrawValueText(IGraphics& g, const IControl& control, const IRECT& textRect)
{
  const iplug::IParam* pParam = control.GetParam();
  if (!pParam)
    return;
  const std::string text = pParam->GetDisplayWithLabel();
  if (!text.empty())
    g.DrawText(control.GetText(), text.c_str(), textRect);
}
