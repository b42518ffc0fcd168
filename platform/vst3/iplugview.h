#pragma once
// The editor's view: the plug-in's side (IPlugView, with the content-scale extension) and the
// host's frame around it. On Linux the parent handed to attached is an X11 window ID carried in
// the pointer's value, and sizes are in pixels.

#include "funknown.h"

namespace Steinberg {

constexpr FIDString kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

namespace Vst::ViewType {
constexpr CString kEditor = "editor";
}

struct ViewRect
{
  int32 left = 0, top = 0, right = 0, bottom = 0;

  int32 getWidth() const { return right - left; }
  int32 getHeight() const { return bottom - top; }
};

class IPlugFrame;

class IPlugView : public FUnknown
{
public:
  virtual tresult PLUGIN_API isPlatformTypeSupported(FIDString type) = 0;
  virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;
  virtual tresult PLUGIN_API removed() = 0;
  virtual tresult PLUGIN_API onWheel(float distance) = 0;
  virtual tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;
  virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;
  virtual tresult PLUGIN_API onFocus(TBool state) = 0;
  virtual tresult PLUGIN_API setFrame(IPlugFrame* frame) = 0;
  virtual tresult PLUGIN_API canResize() = 0;
  virtual tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) = 0;

  static constexpr UID iid = InlineUID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
};

class IPlugFrame : public FUnknown
{
public:
  /** The host fits its window to newSize and calls the view's onSize before returning. */
  virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;

  static constexpr UID iid = InlineUID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
};

class IPlugViewContentScaleSupport : public FUnknown
{
public:
  /** The host's UI scale: the view's pixels per unit; Linux hosts call it before attached. */
  virtual tresult PLUGIN_API setContentScaleFactor(float factor) = 0;

  static constexpr UID iid = InlineUID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
};

} // namespace Steinberg

static_assert(sizeof(Steinberg::ViewRect) == 16);
