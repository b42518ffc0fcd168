#pragma once
// The editor's view as a VST3 host sees it. On Linux it embeds the editor's X11 window in the
// host's, and runs the window's events and the 20 ms UI tick on the host's run loop, which it finds
// on the frame (or the host context). The host sizes it in pixels; the editor's corner resizer
// asks the host for a new size through the frame.

#include "vst3/iplugview.h"
#include "vst3/irunloop.h"

#include <atomic>

namespace iplug {

class IPlugVST3;

class IPlugVST3View final : public Steinberg::IPlugView,
                      public Steinberg::IPlugViewContentScaleSupport,
                      public Steinberg::Linux::IEventHandler,
                      public Steinberg::Linux::ITimerHandler
{
public:
  /** Holds a reference to the plug-in for as long as it lives. */
  explicit IPlugVST3View(IPlugVST3& plug);
  IPlugVST3View(const IPlugVST3View&) = delete;
  IPlugVST3View& operator=(const IPlugVST3View&) = delete;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPlugView
  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  /** Opens the editor in parent; refused without a run loop, for a second view of the same
   *  instance, or when the window cannot be made. */
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult PLUGIN_API removed() override;
  /** The wheel reaches the window itself, so the host's copy is not taken. */
  Steinberg::tresult PLUGIN_API onWheel(float distance) override;
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override;
  /** The open editor's size in pixels, or the size the next opening gives. */
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  /** The host's size: the editor takes the draw scale that fits it, within the scale limits. */
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  /** Only the editor's corner resizer sizes it; the host follows. */
  Steinberg::tresult PLUGIN_API canResize() override;
  /** Moves the rectangle's right and bottom edges to the nearest size the editor can take. */
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // IPlugViewContentScaleSupport
  Steinberg::tresult PLUGIN_API setContentScaleFactor(float factor) override;

  // IEventHandler: the window's X connection has events.
  void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  // ITimerHandler: the UI tick, then the redraw of what is dirty.
  void PLUGIN_API onTimer() override;

  /** The editor has taken a new size from the user: the host is asked to follow. */
  void ResizeFromUI(int width, int height);

private:
  ~IPlugVST3View();
  /** The draw scale at which the editor fills a window of this size, within its limits. */
  float ScaleForSize(int width, int height) const;
  void Disconnect();

  IPlugVST3& mPlug;
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mAttached = false;
  std::atomic<Steinberg::uint32> mRefCount{1};
};

} // namespace iplug
