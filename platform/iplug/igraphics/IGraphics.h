#pragma once
// The editor's graphics context: its size and draw scale, its resources, its controls, the mouse
// and key dispatch to them, value entry, and drawing through Cairo onto an offscreen surface, which
// a platform window (when the host gives a parent) shows and a test reads back. The platform
// subclasses differ only in where they find resource files.

#include "IControl.h"
#include "IGraphicsStructs.h"
#include "IPlatformWindow.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace iplug::igraphics {

class ICornerResizerControl;

class IGraphics
{
public:
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 0, float scale = 1.f);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  /** Opens the view, once until closed: with embed, a window of this platform's window system
   *  inside the host's window pParent; then the delegate's layout and OnUIOpen. Returns that
   *  window's handle, or the offscreen surface without embed; null when the window cannot be made
   *  (nothing else is done then). */
  void* OpenWindow(void* pParent, bool embed = false);
  void CloseWindow();
  /** The platform window, null offscreen. */
  IPlatformWindow* GetWindow() const { return mWindow.get(); }
  /** Redraws what is dirty and puts it onto the platform window: the UI tick's drawing. */
  void Paint();

  IGEditorDelegate* GetDelegate() const { return &mDelegate; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IRECT GetBounds() const { return {0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)}; }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  /** The screen's pixels per unit at draw scale 1: 2 on a double-resolution screen. */
  float GetScreenScale() const { return mScreenScale; }
  /** Pixels per unit: draw scale times screen scale. */
  float GetTotalScale() const { return mDrawScale * mScreenScale; }
  /** Pixels of the window: the size in units times the total scale. */
  int WindowWidth() const { return PixelSize(mWidth, GetTotalScale()); }
  int WindowHeight() const { return PixelSize(mHeight, GetTotalScale()); }
  static int PixelSize(int units, float totalScale) { return static_cast<int>(static_cast<float>(units) * totalScale); }
  /** Sets size and draw scale, the scale clamped to the scale limits; every control is redrawn. */
  void Resize(int w, int h, float scale);
  /** Sets the screen scale (values below 0.1 or not finite are ignored); every control is redrawn. */
  void SetScreenScale(float scale);
  void SetScaleConstraints(float lo, float hi);
  float GetMinScale() const { return mMinScale; }
  float GetMaxScale() const { return mMaxScale; }
  /** With mouse-over on, controls are told when the mouse enters and leaves them. */
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }

  /** The clock that animations run on, in milliseconds; hosts and tests may supply their own. */
  void SetClock(std::function<double()> nowMs) { mClock = std::move(nowMs); }
  double Now() const { return mClock(); }

  /** Registers a font file under fontID; false when it cannot be found or read. */
  bool LoadFont(const char* fontID, const char* fileName);
  /** An image through the cache keyed by name and scale. Target scale 0 is the screen's (1 here);
   *  the image made for that scale is preferred, then any other (double resolution is "@2x").
   *  Gives an invalid bitmap when no image of that name can be found or decoded. */
  IBitmap LoadBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false, int targetScale = 0);

  /** Loads the image and attaches it, without a parameter, beneath every other control. */
  void AttachBackground(const char* fileName);
  /** Appends a control and takes it over. A tag already in use is refused: the control is deleted
   *  and the result is null. */
  IControl* AttachControl(IControl* pControl, int ctrlTag = kNoTag);
  void AttachCornerResizer(EUIResizerMode sizeMode, bool layoutOnResize, const IColor& color,
                           const IColor& mouseOverColor, const IColor& dragColor, float size);
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int idx) const;
  IControl* GetControlWithTag(int tag) const;
  /** SetDisabled on every control bound to paramIdx. */
  void DisableControl(int paramIdx, bool disable);
  void ForControlWithParam(int paramIdx, const std::function<void(IControl&)>& func);
  /** The other controls of the caller's parameter take its value. */
  void UpdatePeers(const IControl& caller);
  void SetAllControlsDirty();

  // Mouse events in editor units, as the platform delivers them.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseDblClick(float x, float y, const IMouseMod& mod);
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  /** A key: edits an open text field (typing, Backspace, Return applies, Escape cancels). False
   *  when nothing took it. */
  bool OnKeyDown(float x, float y, const IKeyPress& key);
  /** The control the mouse holds between a press and its release. */
  IControl* GetCapturedControl() const { return mCapturedControl; }
  IControl* GetMouseOverControl() const { return mMouseOverControl; }
  void HideMouseCursor(bool hide = true, bool lock = true);
  bool IsCursorHidden() const { return mCursorHidden; }
  void StartResizeGesture() { mResizingInProcess = true; }
  bool GetResizingInProcess() const { return mResizingInProcess; }

  /** An open text field: where it is, the style it shows its text in, the text it opened with,
   *  what it holds now and how many characters it takes. It opens with all its text selected, so
   *  the first key typed replaces it. */
  struct TextEntry
  {
    IRECT bounds;
    IText text;
    std::string initialText;
    int maxLength = 0;
    std::string editText = initialText;
    bool allSelected = true;
  };
  /** An open menu of a parameter's items, the current one checked. */
  struct PopupMenu
  {
    IRECT bounds;
    std::vector<std::string> items;
    int checkedItem = -1;
  };
  /** Opens a menu for an enumerated parameter, a text field over bounds for any other. */
  void PromptUserInput(IControl& control, const IRECT& bounds, int valIdx);
  const TextEntry* GetTextEntry() const { return mTextEntry ? &*mTextEntry : nullptr; }
  const PopupMenu* GetPopupMenu() const { return mPopupMenu ? &*mPopupMenu : nullptr; }
  /** Closes the text field with what was typed. Text longer than the field takes changes nothing. */
  void SetControlValueAfterTextEdit(const char* str);
  /** Closes the text field without a change. */
  void CancelTextEntry();
  /** Closes the menu; an index outside the items dismisses it without a change. */
  void SetControlValueAfterPopupMenu(int itemIdx);

  // Drawing, in editor units; a missing bitmap or font draws nothing.
  /** Frame number frame (1-based) of a filmstrip into bounds. */
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* pBlend = nullptr);
  /** The part of the bitmap at (srcX, srcY) of the size of bounds, unscaled, into bounds. */
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* pBlend = nullptr);
  void DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend = nullptr);
  /** The advance width of the text in the style's font, in units. */
  float MeasureText(const IText& text, const char* str);
  void FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr);
  void DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend = nullptr, float thickness = 1.f);
  void FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend = nullptr);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                    const IBlend* pBlend = nullptr);
  /** Limits drawing to bounds until called with an empty rectangle. */
  void PathClipRegion(const IRECT& bounds = IRECT());

  /** Advances animations; true when anything needs redrawing. */
  bool IsDirty();
  /** Redraws what is dirty: the window's pixels under every dirty control (where it was drawn last
   *  and where it draws now), drawing there every visible control in attachment order, the corner
   *  resizer, then an open text field. Returns those pixel rectangles; none when nothing was dirty. */
  std::vector<IRECT> Draw();
  cairo_surface_t* GetSurface() const { return mSurface; }
  /** Draws what is pending and writes the window to a PNG file. */
  bool WritePNG(const char* path);

protected:
  /** The contents of a resource file such as "Knob@2x.png"; type is the upper-case extension
   *  ("PNG", "TTF"). Nothing when it cannot be found. */
  virtual std::optional<std::vector<unsigned char>> LoadResource(const std::string& fileName,
                                                                 const std::string& type) const = 0;

private:
  IControl* GetMouseControl(float x, float y, bool mouseOver) const;
  /** The unit rectangles to redraw, from what is dirty. */
  std::vector<IRECT> DirtyRegion();
  /** Draws a control, or with measureOnly just finds where it would draw; gives that place. */
  IRECT DrawControl(IControl& control, bool measureOnly);
  /** Adds a box in the current user space to the place the control being drawn covers. */
  void AddDrawnExtent(double x0, double y0, double x1, double y1);
  bool Measuring() const { return mMeasuring; }
  void SetTextEntryDirty();
  void CloseTextEntry();
  void EditTextEntry(const IKeyPress& key);
  void CreateSurface();
  void DestroySurface();
  void SetSourceColor(const IColor& color, const IBlend* pBlend);
  void DrawTextEntry();
  void ReleaseFonts();
  void ApplyDragResize(float x, float y);

  IGEditorDelegate& mDelegate;
  int mWidth, mHeight, mFPS;
  float mDrawScale;
  float mScreenScale = 1.f;
  float mMinScale = 0.1f, mMaxScale = 10.f;
  std::function<double()> mClock;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;

  IControl* mCapturedControl = nullptr;
  IControl* mMouseOverControl = nullptr;
  IControl* mPromptControl = nullptr;
  int mPromptValIdx = kNoValIdx;
  std::optional<TextEntry> mTextEntry;
  std::optional<PopupMenu> mPopupMenu;
  float mMouseDownX = 0.f, mMouseDownY = 0.f;
  bool mWindowOpen = false;
  bool mEnableMouseOver = false;
  bool mCursorHidden = false;
  bool mResizingInProcess = false;
  bool mWindowDirty = true;
  IRECT mTextEntryDirty;
  bool mMeasuring = false;
  bool mPathClipped = false;
  IRECT mDrawnExtent;
  std::unique_ptr<IPlatformWindow> mWindow;

  std::map<std::pair<std::string, int>, std::shared_ptr<const APIBitmap>> mBitmapCache;
  std::map<std::string, cairo_font_face_t*> mFonts;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mContext = nullptr;
};

} // namespace iplug::igraphics
