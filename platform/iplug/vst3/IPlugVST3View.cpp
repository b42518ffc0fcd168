/*
 * Implements the editor view and connects it to the plug-in and to the host's run loop. attached
 * finds the run loop on the frame, or else on the host context, claims the plug-in's single view
 * slot, opens the window, then registers the window's X event descriptor and the tick timer; a
 * failure at any step is undone through removed or Disconnect. removed undoes these in reverse:
 * the run-loop registrations, then the window, then the view slot. ScaleForSize turns the host's
 * pixel sizes into a draw scale, and the view's own reference count decides when it is deleted.
 */
#include "IPlugVST3View.h"

#include "IPlugVST3.h"
#include "iplug/igraphics/IGraphics.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

namespace iplug {

using igraphics::IGraphics;

namespace {

// Returns the interface holding the reference that queryInterface added, or null when object is
// null or lacks the interface; the caller must release it.
template <typename Interface>
Interface* Query(FUnknown* object)
{
  void* result = nullptr;
  if (!object || object->queryInterface(Interface::iid.data(), &result) != kResultOk)
    return nullptr;
  return static_cast<Interface*>(result);
}

} // namespace

IPlugVST3View::IPlugVST3View(IPlugVST3& plug)
: mPlug(plug)
{
  // The view keeps the plug-in alive until the destructor's release, even if the host releases the
  // plug-in first.
  mPlug.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  // If a host releases an attached view without calling removed, the window is still closed and
  // the view slot freed.
  if (mAttached)
    removed();
  mPlug.release();
}

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
  if (!obj)
    return kInvalidArgument;
  void* found = nullptr;
  if (iidEqual(iid, FUnknown::iid.data()) || iidEqual(iid, IPlugView::iid.data()))
    found = static_cast<IPlugView*>(this);
  else if (iidEqual(iid, IPlugViewContentScaleSupport::iid.data()))
    found = static_cast<IPlugViewContentScaleSupport*>(this);
  else if (iidEqual(iid, Linux::IEventHandler::iid.data()))
    found = static_cast<Linux::IEventHandler*>(this);
  else if (iidEqual(iid, Linux::ITimerHandler::iid.data()))
    found = static_cast<Linux::ITimerHandler*>(this);
  *obj = found;
  if (!found)
    return kNoInterface;
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API IPlugVST3View::addRef()
{
  return ++mRefCount;
}

uint32 PLUGIN_API IPlugVST3View::release()
{
  const uint32 count = --mRefCount;
  // The count starts at 1 for the creator; the last release deletes the view, and the private
  // destructor leaves release as the only way to destroy it.
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return type && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  if (mAttached || !parent || isPlatformTypeSupported(type) != kResultTrue)
    return kResultFalse;
  // Linux hosts offer the run loop on the frame; some on the host context as well.
  mRunLoop = Query<Linux::IRunLoop>(mFrame);
  if (!mRunLoop)
    mRunLoop = Query<Linux::IRunLoop>(mPlug.getHostContext());
  // Without a run loop nothing can deliver X events or ticks, so the view is refused; Disconnect
  // releases a run loop that was found when AttachView then fails.
  if (!mRunLoop || !mPlug.AttachView(this))
  {
    Disconnect();
    return kResultFalse;
  }
  // Set before the window opens, so that removed, on any later failure, also frees the view slot
  // and the run-loop reference.
  mAttached = true;
  IGraphics* ui = mPlug.OpenWindow(parent, true) ? mPlug.GetUI() : nullptr;
  if (!ui || !ui->GetWindow() || mRunLoop->registerEventHandler(this, ui->GetWindow()->GetEventFD()) != kResultOk ||
      mRunLoop->registerTimer(this, IPlugVST3::kTimerIntervalMs) != kResultOk)
  {
    removed();
    return kResultFalse;
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  if (!mAttached)
    return kResultFalse;
  mAttached = false;
  Disconnect();
  mPlug.CloseWindow();
  mPlug.DetachView(this);
  return kResultOk;
}

void IPlugVST3View::Disconnect()
{
  if (!mRunLoop)
    return;
  mRunLoop->unregisterTimer(this);
  mRunLoop->unregisterEventHandler(this);
  mRunLoop->release();
  mRunLoop = nullptr;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse; // keys reach the window itself while its text field has the focus
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  if (!size)
    return kInvalidArgument;
  int w = IGraphics::PixelSize(mPlug.GetConfig().plugWidth, mPlug.GetScreenScale());
  int h = IGraphics::PixelSize(mPlug.GetConfig().plugHeight, mPlug.GetScreenScale());
  mPlug.GetEditorWindowSize(w, h);
  *size = ViewRect{0, 0, w, h};
  return kResultOk;
}

float IPlugVST3View::ScaleForSize(int width, int height) const
{
  // The largest scale whose whole pixels still fit: a size the editor gave maps back to its scale.
  const IGraphics* ui = mPlug.GetUI();
  // Example: an editor 400 wide at screen scale 1 in a host width of 600 gives (600+1)/400 =
  // 1.5025. The 1e-5 factor keeps the result just under the exact fit, and it is then clamped to
  // the min and max scale. Callers check GetUI first, because ui is used here without a null test.
  const float fitW = (static_cast<float>(width) + 1.f) / (static_cast<float>(ui->Width()) * ui->GetScreenScale());
  const float fitH = (static_cast<float>(height) + 1.f) / (static_cast<float>(ui->Height()) * ui->GetScreenScale());
  return std::clamp(std::min(fitW, fitH) * (1.f - 1e-5f), ui->GetMinScale(), ui->GetMaxScale());
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  if (!newSize)
    return kInvalidArgument;
  IGraphics* ui = mPlug.GetUI();
  if (!ui)
    return kResultOk; // the editor opens at its own size
  // Only a size that differs from the window's current one causes a Resize, so a host echoing the
  // editor's own size leaves the scale alone.
  if (newSize->getWidth() != ui->WindowWidth() || newSize->getHeight() != ui->WindowHeight())
    ui->Resize(ui->Width(), ui->Height(), ScaleForSize(newSize->getWidth(), newSize->getHeight()));
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  mFrame = frame; // the host's, lent for as long as the view is attached
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (!rect)
    return kInvalidArgument;
  ViewRect size;
  // Without an editor the rectangle takes the size getSize reports; with one it takes the size the
  // fitting scale produces. Either way the top-left corner stays put.
  getSize(&size);
  if (const IGraphics* ui = mPlug.GetUI())
  {
    const float scale = ScaleForSize(rect->getWidth(), rect->getHeight()) * ui->GetScreenScale();
    size.right = IGraphics::PixelSize(ui->Width(), scale);
    size.bottom = IGraphics::PixelSize(ui->Height(), scale);
  }
  rect->right = rect->left + size.getWidth();
  rect->bottom = rect->top + size.getHeight();
  return kResultTrue;
}

tresult PLUGIN_API IPlugVST3View::setContentScaleFactor(float factor)
{
  const IGraphics* ui = mPlug.GetUI();
  // The window size is read before and after SetScreenScale, and the host is asked to follow only
  // if the pixel size changed.
  const int oldW = ui ? ui->WindowWidth() : 0, oldH = ui ? ui->WindowHeight() : 0;
  mPlug.SetScreenScale(factor);
  if (ui && (ui->WindowWidth() != oldW || ui->WindowHeight() != oldH))
    ResizeFromUI(ui->WindowWidth(), ui->WindowHeight());
  return kResultOk;
}

void PLUGIN_API IPlugVST3View::onFDIsSet(Linux::FileDescriptor)
{
  if (IGraphics* ui = mPlug.GetUI(); ui && ui->GetWindow())
    ui->GetWindow()->ProcessEvents();
}

void PLUGIN_API IPlugVST3View::onTimer()
{
  // Events the connection has already read in wait there without waking the descriptor.
  onFDIsSet(-1);
  mPlug.TickEditor();
}

void IPlugVST3View::ResizeFromUI(int width, int height)
{
  ViewRect size{0, 0, width, height};
  // With no frame the request is dropped: the editor takes the new size, but the host window does
  // not follow.
  if (mFrame)
    mFrame->resizeView(this, &size);
}

} // namespace iplug
