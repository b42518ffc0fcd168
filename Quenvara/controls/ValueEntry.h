#pragma once
// What the own knob and slider share: value entry on double-click and the value text.

#include "iplug/igraphics/IControl.h"

/** Opens value entry for the control. The Windows builds show the field's text at 1.25 times the
 *  control's text size; the value text under the control keeps its size. */
void PromptValueEntry(iplug::igraphics::IControl& control, float x, float y);

/** The parameter's display value and unit in the control's text style, at full strength. */
void DrawValueText(iplug::igraphics::IGraphics& g, const iplug::igraphics::IControl& control,
                   const iplug::igraphics::IRECT& textRect);
