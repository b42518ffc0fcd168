/*
 * Holds the editor's controls and routes mouse and key events to them. A press picks the topmost
 * hit control and captures it for drags and the release, and it brackets parameter gestures with
 * begin and end informs to the delegate. Text fields and menus opened by PromptUserInput remember
 * the prompting control and value index until they close. Resizing rebuilds the surface, moves the
 * corner resizer and may rerun the delegate's layout. IsDirty advances animations and tells
 * whether Draw has work.
 */
#include "IGraphics.h"

#include "IControls.h"
#include "IGEditorDelegate.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace iplug::igraphics {

namespace {

double SteadyClockMs()
{
  using namespace std::chrono;
  // A steady clock never goes backwards, so animation times stay ordered if the wall clock is
  // changed.
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

IGraphics::IGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: mDelegate(dlg)
, mWidth(w)
, mHeight(h)
, mFPS(fps)
, mDrawScale(scale)
, mClock(SteadyClockMs)
{
  // The surface exists from construction, so an editor opened without embed has something to draw
  // on and to return.
  CreateSurface();
}

IGraphics::~IGraphics()
{
  mControls.clear();
  mCornerResizer.reset();
  DestroySurface();
  ReleaseFonts();
}

void* IGraphics::OpenWindow(void* pParent, bool embed)
{
  // A second open while open only returns the handle again; layout and OnUIOpen run once per open.
  if (!mWindowOpen)
  {
    if (embed)
    {
      mWindow = MakePlatformWindow(*this, pParent);
      // mWindowOpen stays false here, so a later call tries again.
      if (!mWindow)
        return nullptr;
    }
    mWindowOpen = true;
    mDelegate.LayoutUI(this);
    mDelegate.OnUIOpen();
  }
  return mWindow ? mWindow->GetHandle() : mSurface;
}

void IGraphics::CloseWindow()
{
  mWindowOpen = false;
  // These point into the controls, so none of them may survive into the next open.
  mCapturedControl = mMouseOverControl = mPromptControl = nullptr;
  mTextEntry.reset();
  mPopupMenu.reset();
  mWindow.reset();
}

void IGraphics::Paint()
{
  const std::vector<IRECT> drawn = Draw();
  if (mWindow && !drawn.empty())
    mWindow->Present(drawn);
}

void IGraphics::Resize(int w, int h, float scale)
{
  // Clamped before the comparison, so with limits 0.5 to 2 at scale 2, a request for 3 at the same
  // size returns early.
  scale = std::clamp(scale, mMinScale, mMaxScale);
  if (w == mWidth && h == mHeight && scale == mDrawScale)
    return;
  mWidth = w;
  mHeight = h;
  mDrawScale = scale;
  CreateSurface();
  // The resizer moves to the new corner before everything is marked for redraw.
  if (mCornerResizer)
    mCornerResizer->OnRescale();
  SetAllControlsDirty();
  if (mLayoutOnResize)
    mDelegate.LayoutUI(this);
}

void IGraphics::SetScreenScale(float scale)
{
  if (!std::isfinite(scale) || scale < 0.1f || scale == mScreenScale)
    return;
  mScreenScale = scale;
  CreateSurface();
}

void IGraphics::SetScaleConstraints(float lo, float hi)
{
  // Argument order does not matter: (2, 0.5) gives limits 0.5 to 2.
  mMinScale = std::min(lo, hi);
  mMaxScale = std::max(lo, hi);
}

void IGraphics::AttachBackground(const char* fileName)
{
  auto pBackground = std::make_unique<IBitmapControl>(0.f, 0.f, LoadBitmap(fileName, 1, false));
  pBackground->Attach(*this, mDelegate, kNoTag);
  pBackground->OnResize();
  // At the front it is drawn first, and GetMouseControl never offers index 0 for mouse-over.
  mControls.insert(mControls.begin(), std::move(pBackground));
}

IControl* IGraphics::AttachControl(IControl* pControl, int ctrlTag)
{
  // Ownership is taken at once, so a refused control is deleted on return.
  std::unique_ptr<IControl> control(pControl);
  // Tags at or below kNoTag are never checked, so any number of controls may be untagged.
  if (ctrlTag > kNoTag && GetControlWithTag(ctrlTag))
    return nullptr;
  control->Attach(*this, mDelegate, ctrlTag);
  control->OnResize();
  mControls.push_back(std::move(control));
  mWindowDirty = true;
  return pControl;
}

void IGraphics::AttachCornerResizer(EUIResizerMode sizeMode, bool layoutOnResize, const IColor& color,
                                    const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  mResizerMode = sizeMode;
  mLayoutOnResize = layoutOnResize;
  mCornerResizer = std::make_unique<ICornerResizerControl>(GetBounds(), size, color, mouseOverColor, dragColor);
  mCornerResizer->Attach(*this, mDelegate, kNoTag);
  mCornerResizer->OnRescale();
}

IControl* IGraphics::GetControl(int idx) const
{
  return idx >= 0 && idx < NControls() ? mControls[idx].get() : nullptr;
}

// A tag at or below kNoTag never matches, so untagged controls cannot be found this way.
IControl* IGraphics::GetControlWithTag(int tag) const
{
  for (const auto& control : mControls)
    if (tag > kNoTag && control->GetTag() == tag)
      return control.get();
  return nullptr;
}

void IGraphics::DisableControl(int paramIdx, bool disable)
{
  ForControlWithParam(paramIdx, [disable](IControl& control) { control.SetDisabled(disable); });
}

void IGraphics::ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func)
{
  for (const auto& control : mControls)
    if (paramIdx > kNoParameter && control->GetParamIdx() == paramIdx)
      func(*control);
}

void IGraphics::UpdatePeers(const IControl& caller)
{
  ForControlWithParam(caller.GetParamIdx(), [&caller](IControl& control) {
    // The caller is skipped; every other control bound to the same parameter copies its value.
    if (&control != &caller)
    {
      control.SetValue(caller.GetValue());
      control.SetDirty(false);
    }
  });
}

void IGraphics::SetAllControlsDirty()
{
  // Only the window flag is set; the controls' own dirty flags are left alone.
  mWindowDirty = true;
}

IControl* IGraphics::GetMouseControl(float x, float y, bool mouseOver) const
{
  if (mCornerResizer && mCornerResizer->GetRECT().Contains(x, y))
    return mCornerResizer.get();
  // Later controls lie on top; a mouse-over never goes to the background.
  for (int i = NControls() - 1; i >= (mouseOver ? 1 : 0); i--)
  {
    IControl* pControl = mControls[i].get();
    // Hidden or disabled controls let the mouse fall through to those beneath.
    if (!pControl->IsHidden() && !pControl->IsDisabled() && pControl->IsHit(x, y))
      return pControl;
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // A click beside an open text field cancels it and goes on to what lies under the mouse.
  if (mTextEntry)
  {
    // A click inside the open field is swallowed.
    if (mTextEntry->bounds.Contains(x, y))
      return;
    CancelTextEntry();
  }
  mMouseDownX = x;
  mMouseDownY = y;
  IControl* pControl = GetMouseControl(x, y, false);
  if (!pControl)
    return;
  const int paramIdx = pControl->GetParamIdx();
  // A right click on a bound control only asks the host for its menu; nothing is captured and no
  // gesture begins.
  if (mod.R && paramIdx > kNoParameter)
  {
    mDelegate.PopupHostContextMenuForParam(paramIdx, x, y);
    return;
  }
  mCapturedControl = pControl;
  if (paramIdx > kNoParameter)
    mDelegate.BeginInformHostOfParamChangeFromUI(paramIdx);
  pControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  if (IControl* pControl = mCapturedControl)
  {
    pControl->OnMouseUp(x, y, mod);
    if (pControl->GetParamIdx() > kNoParameter)
      mDelegate.EndInformHostOfParamChangeFromUI(pControl->GetParamIdx());
    mCapturedControl = nullptr;
  }
  if (mResizingInProcess)
  {
    mResizingInProcess = false;
    SetAllControlsDirty();
  }
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mResizingInProcess)
    ApplyDragResize(x, y);
  else if (mCapturedControl)
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::ApplyDragResize(float x, float y)
{
  // Kept so the delegate hears of a resize only when the pixel size really changed.
  const int oldW = WindowWidth(), oldH = WindowHeight();
  if (mResizerMode == EUIResizerMode::Scale)
  {
    // The corner follows the mouse: its distance from the origin in pixels over that at the press.
    const float scaleX = x * mDrawScale / mMouseDownX;
    const float scaleY = y * mDrawScale / mMouseDownY;
    // The smaller ratio is used: at draw scale 1 with the press at (400, 300), a drag to (600,
    // 390) gives 1.5 and 1.3, so scale 1.3.
    Resize(mWidth, mHeight, std::min(scaleX, scaleY));
  }
  else
    Resize(static_cast<int>(x), static_cast<int>(y), mDrawScale);
  if (WindowWidth() != oldW || WindowHeight() != oldH)
    mDelegate.EditorResizeFromUI(WindowWidth(), WindowHeight());
}

void IGraphics::OnMouseDblClick(float x, float y, const IMouseMod& mod)
{
  IControl* pControl = GetMouseControl(x, y, false);
  if (!pControl)
    return;
  if (pControl->GetMouseDblAsSingleClick())
    OnMouseDown(x, y, mod);
  else
  {
    pControl->OnMouseDblClick(x, y, mod);
    mCapturedControl = nullptr; // the release that follows a double-click goes nowhere
  }
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float d)
{
  if (IControl* pControl = GetMouseControl(x, y, false))
    pControl->OnMouseWheel(x, y, mod, d);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mEnableMouseOver)
    return;
  IControl* pControl = GetMouseControl(x, y, true);
  // OnMouseOut goes only to a control the mouse has left, but OnMouseOver is sent on every move.
  if (pControl != mMouseOverControl && mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = pControl;
  if (pControl)
    pControl->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

bool IGraphics::OnKeyDown(float, float, const IKeyPress& key)
{
  // False lets the caller pass the key on.
  if (!mTextEntry)
    return false;
  if (key.VK == kVK_RETURN)
  {
    // Copied because applying the text resets the entry that owns editText, which would leave
    // c_str dangling.
    const std::string text = mTextEntry->editText;
    SetControlValueAfterTextEdit(text.c_str());
  }
  else if (key.VK == kVK_ESCAPE)
    CancelTextEntry();
  else
    EditTextEntry(key);
  return true;
}

void IGraphics::EditTextEntry(const IKeyPress& key)
{
  TextEntry& entry = *mTextEntry;
  if (key.VK == kVK_BACK)
  {
    // With everything selected, Backspace clears it all, as typing replaces it all.
    if (entry.allSelected)
      entry.editText.clear();
    else if (!entry.editText.empty())
      entry.editText.pop_back();
  }
  else
  {
    // Printable ASCII only: the field takes numbers, and one byte is one character.
    std::string typed;
    for (char c : key.utf8)
      if (c >= 0x20 && c < 0x7F)
        typed += c;
    if (typed.empty())
      return;
    // Typed text replaces the selected text, so the first key overwrites the initial text.
    std::string text = entry.allSelected ? std::string() : entry.editText;
    text += typed;
    // Input past maxLength is dropped whole, leaving the text and selection as they were.
    if (static_cast<int>(text.size()) > entry.maxLength)
      return;
    entry.editText = text;
  }
  // After any accepted edit, later keys append.
  entry.allSelected = false;
  SetTextEntryDirty();
}

void IGraphics::HideMouseCursor(bool hide, bool)
{
  // The lock argument is ignored; only the hidden state is recorded.
  mCursorHidden = hide;
}

void IGraphics::PromptUserInput(IControl& control, const IRECT& bounds, int valIdx)
{
  const IParam* pParam = control.GetParam();
  if (!pParam)
    return;
  mPromptControl = &control;
  mPromptValIdx = valIdx;
  if (pParam->Type() == IParam::kTypeEnum)
  {
    PopupMenu menu;
    menu.bounds = control.GetRECT();
    // The value, truncated, is the index of the checked item among the display texts.
    menu.checkedItem = static_cast<int>(pParam->Value());
    for (int i = 0; i < pParam->NDisplayTexts(); i++)
      menu.items.emplace_back(pParam->GetDisplayText(i));
    mPopupMenu = std::move(menu);
  }
  else
  {
    IText text = control.GetText();
    text.mVAlign = EVAlign::Middle;
    // The field opens with the parameter's display text, all of it selected.
    mTextEntry = TextEntry{bounds, text, pParam->GetDisplay(), control.GetTextEntryLength()};
    SetTextEntryDirty();
    if (mWindow)
      mWindow->TakeFocus();
  }
}

void IGraphics::SetTextEntryDirty()
{
  // Union gathers every area the field has covered until the next draw.
  if (mTextEntry)
    mTextEntryDirty = mTextEntryDirty.Union(mTextEntry->bounds);
}

void IGraphics::CancelTextEntry()
{
  CloseTextEntry();
  // CloseTextEntry keeps the prompting control, which SetControlValueAfterTextEdit needs after
  // closing.
  mPromptControl = nullptr;
}

void IGraphics::CloseTextEntry()
{
  // Marked before the reset, while the bounds are still known, so the field's pixels are redrawn
  // away.
  SetTextEntryDirty();
  mTextEntry.reset();
  if (mWindow)
    mWindow->ReleaseFocus();
}

void IGraphics::SetControlValueAfterTextEdit(const char* str)
{
  if (!mTextEntry)
    return;
  // Checked before closing, because closing drops maxLength.
  const bool fits = str && static_cast<int>(std::strlen(str)) <= mTextEntry->maxLength;
  CloseTextEntry();
  if (fits && mPromptControl)
    mPromptControl->OnTextEntryCompletion(str, mPromptValIdx);
  mPromptControl = nullptr;
}

void IGraphics::SetControlValueAfterPopupMenu(int itemIdx)
{
  if (!mPopupMenu)
    return;
  // Checked before the reset drops the items.
  const bool chosen = itemIdx >= 0 && itemIdx < static_cast<int>(mPopupMenu->items.size());
  mPopupMenu.reset();
  if (chosen && mPromptControl)
    mPromptControl->OnPopupMenuSelection(itemIdx, mPromptValIdx);
  mPromptControl = nullptr;
}

bool IGraphics::IsDirty()
{
  bool dirty = mWindowDirty || !mTextEntryDirty.Empty();
  for (const auto& control : mControls)
  {
    // Every control is animated on every call; only the IsDirty check is cut short once something
    // is dirty.
    control->Animate();
    dirty = dirty || control->IsDirty();
  }
  return dirty || (mCornerResizer && mCornerResizer->IsDirty());
}

} // namespace iplug::igraphics
