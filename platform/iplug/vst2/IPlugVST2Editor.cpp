// The editor opcodes and the UI tick. The editor opens in the host's window (Windows: its HWND;
// Linux: its X11 window). Its window's events come through the host's message loop on Windows and
// through the idle calls on Linux, which also tick and redraw it.

#include "IPlugVST2.h"

#include "../igraphics/IGraphics.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace iplug {

VstIntPtr IPlugVST2::EditorDispatch(VstInt32 opcode, void* ptr)
{
  switch (opcode)
  {
    case effEditGetRect: return GetEditorRect(static_cast<ERect**>(ptr));
    case effEditOpen: return OpenEditor(ptr);
    case effEditClose: return CloseEditor();
    case effEditIdle:
    {
      // The whole idle call holds the instance: a close from inside its window's events too leaves
      // the deletion to its end.
      const TickScope tick(mLife);
      if (!tick)
        return 0;
      if (igraphics::IGraphics* ui = GetUI(); ui && ui->GetWindow())
        ui->GetWindow()->ProcessEvents();
      TickEditor();
      return 0;
    }
    default: return 0;
  }
}

// Hosts ask before the editor opens too; the size is the current one after a resize.
VstIntPtr IPlugVST2::GetEditorRect(ERect** rect)
{
  if (!rect || !GetConfig().plugHasUI)
    return 0;
  int w = GetConfig().plugWidth, h = GetConfig().plugHeight;
  GetEditorWindowSize(w, h);
  auto side = [](int size) { return static_cast<int16_t>(std::clamp(size, 0, int{INT16_MAX})); };
  mEditRect = {0, 0, side(h), side(w)};
  *rect = &mEditRect;
  return 1;
}

VstIntPtr IPlugVST2::OpenEditor(void* parent)
{
  if (!parent || !GetConfig().plugHasUI)
    return 0;
  {
    std::lock_guard lock(mTickMutex); // an own tick running on another thread ends first
    if (mEditorOpen)
      return 0;
    mEditorOpen = true;
  }
  if (OpenWindow(parent, true))
    return 1;
  CloseWindow(); // the graphics object made for it
  mEditorOpen = false;
  return 0;
}

VstIntPtr IPlugVST2::CloseEditor()
{
  if (!mEditorOpen)
    return 0;
  CloseWindow();
  mEditorOpen = false;
  return 1;
}

void IPlugVST2::TickEditor()
{
  const TickScope tick(mLife);
  if (!tick)
    return;
  Tick();
  IGEditorDelegate::TickEditor();
}

void IPlugVST2::EditorResizeFromUI(int viewWidth, int viewHeight)
{
  HostCall(audioMasterSizeWindow, viewWidth, viewHeight);
}

void IPlugVST2::Tick()
{
  std::unique_lock lock(mTickMutex, std::try_to_lock);
  if (lock.owns_lock())
    OnTimer();
}

void IPlugVST2::OwnTick()
{
  std::unique_lock lock(mTickMutex, std::try_to_lock);
  if (lock.owns_lock() && !mEditorOpen)
    OnTimer();
}

std::function<void()> IPlugVST2::OwnTimerTick()
{
  return [life = mLife] {
    if (const TickScope tick{life})
      life->plug->OwnTick();
  };
}

IPlugVST2::TickScope::TickScope(std::shared_ptr<Life> life)
: mLife(std::move(life))
{
  std::lock_guard lock(mLife->mutex);
  mHeld = !mLife->closed;
  if (mHeld)
    mLife->ticks++;
}

IPlugVST2::TickScope::~TickScope()
{
  if (!mHeld)
    return;
  bool lastAfterClose;
  {
    std::lock_guard lock(mLife->mutex);
    lastAfterClose = --mLife->ticks == 0 && mLife->closed;
  }
  if (lastAfterClose)
    mLife->plug->FinishClose();
}

} // namespace iplug
