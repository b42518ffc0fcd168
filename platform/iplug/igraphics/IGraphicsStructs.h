#pragma once
// The value types of the graphics layer: rectangles, colours, blends, text styles, mouse modifiers
// and bitmaps. Every coordinate is in editor units; the draw scale is applied only when drawing.

#include <algorithm>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace iplug::igraphics {

constexpr int kNoParameter = -1;
constexpr int kNoValIdx = -1;
constexpr int kNoTag = -1;

enum class EDirection { Vertical, Horizontal };
enum class EUIResizerMode { Scale, Size };
enum class EAlign { Near, Center, Far };
enum class EVAlign { Top, Middle, Bottom };
enum class EVShape { Rectangle };

struct IRECT
{
  float L = 0.f, T = 0.f, R = 0.f, B = 0.f;

  constexpr IRECT() = default;
  constexpr IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}
  static constexpr IRECT MakeXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

  constexpr float W() const { return R - L; }
  constexpr float H() const { return B - T; }
  constexpr float MW() const { return 0.5f * (L + R); }
  constexpr float MH() const { return 0.5f * (T + B); }
  constexpr bool Empty() const { return W() <= 0.f || H() <= 0.f; }
  constexpr bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }

  /** Moves a point onto the rectangle, edges included. */
  void Constrain(float& x, float& y) const
  {
    x = std::clamp(x, L, R);
    y = std::clamp(y, T, B);
  }

  IRECT GetCentredInside(float w, float h) const
  {
    const float l = MW() - 0.5f * w, t = MH() - 0.5f * h;
    return {l, t, l + w, t + h};
  }

  IRECT GetFromBRHC(float w, float h) const { return {R - w, B - h, R, B}; }
  IRECT GetTranslated(float x, float y) const { return {L + x, T + y, R + x, B + y}; }
  /** The smallest rectangle holding both; an empty rectangle adds nothing. */
  IRECT Union(const IRECT& r) const
  {
    if (r.Empty())
      return *this;
    if (Empty())
      return r;
    return {std::min(L, r.L), std::min(T, r.T), std::max(R, r.R), std::max(B, r.B)};
  }
  constexpr bool Intersects(const IRECT& r) const { return L < r.R && r.L < R && T < r.B && r.T < B; }

  friend constexpr bool operator==(const IRECT&, const IRECT&) = default;
};

/** A colour as alpha, red, green, blue, each 0 to 255. */
struct IColor
{
  int A = 255, R = 0, G = 0, B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  friend constexpr bool operator==(const IColor&, const IColor&) = default;
};

constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
constexpr IColor COLOR_BLACK(255, 0, 0, 0);
constexpr IColor COLOR_WHITE(255, 255, 255, 255);
constexpr IColor COLOR_GRAY(255, 127, 127, 127);
constexpr IColor COLOR_RED(255, 255, 0, 0);

constexpr IColor DEFAULT_HLCOLOR(10, 0, 0, 0);
constexpr IColor DEFAULT_X2COLOR(255, 0, 255, 0);
constexpr IColor DEFAULT_X3COLOR(255, 0, 0, 255);
constexpr IColor DEFAULT_TEXT_FGCOLOR = COLOR_BLACK;
constexpr IColor DEFAULT_TEXTENTRY_BGCOLOR = COLOR_WHITE;
constexpr IColor DEFAULT_TEXTENTRY_FGCOLOR = COLOR_BLACK;

// The framework's defaults in this build: the plug-in's own font and text size.
constexpr const char* DEFAULT_FONT = "Poppins-Medium";
constexpr float DEFAULT_TEXT_SIZE = 17.f;

/** Blend weight of a disabled control. */
constexpr float GRAYED_ALPHA = 0.25f;

enum class EBlend { Default }; // source over

/** How a drawing is composed onto what lies beneath: the method and an opacity weight. */
struct IBlend
{
  EBlend mMethod = EBlend::Default;
  float mWeight = 1.f;
};

/** A text style: the font ID registered with LoadFont, size, colours, angle and alignment. */
struct IText
{
  std::string mFont = DEFAULT_FONT;
  float mSize = DEFAULT_TEXT_SIZE;
  IColor mFGColor = DEFAULT_TEXT_FGCOLOR;
  IColor mTextEntryBGColor = DEFAULT_TEXTENTRY_BGCOLOR;
  IColor mTextEntryFGColor = DEFAULT_TEXTENTRY_FGCOLOR;
  float mAngle = 0.f; // degrees, clockwise, about the centre of the text's rectangle
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
};

inline const IText DEFAULT_TEXT{};
inline const IText DEFAULT_LABEL_TEXT{.mSize = DEFAULT_TEXT_SIZE + 5.f, .mVAlign = EVAlign::Top};
inline const IText DEFAULT_VALUE_TEXT{.mVAlign = EVAlign::Bottom};

/** The mouse buttons and modifier keys of an event. On macOS a Command-click sets R; A is Option. */
struct IMouseMod
{
  bool L = false, R = false, S = false, C = false, A = false;
};

/** A key as the window delivers it: the text it types, or one of the keys that edit a text field. */
enum EVirtualKey { kVK_NONE = 0, kVK_BACK = 0x08, kVK_RETURN = 0x0D, kVK_ESCAPE = 0x1B };

struct IKeyPress
{
  std::string utf8; // what the key types, empty for the keys above
  int VK = kVK_NONE;
};

/** A decoded image held at its resolution factor: an image made for double-resolution screens has
 *  factor 2, so one editor unit spans two of its pixels. */
class APIBitmap
{
public:
  APIBitmap(cairo_surface_t* surface, int scale);
  ~APIBitmap();
  APIBitmap(const APIBitmap&) = delete;
  APIBitmap& operator=(const APIBitmap&) = delete;

  cairo_surface_t* GetSurface() const { return mSurface; }
  int GetWidth() const { return mWidth; }
  int GetHeight() const { return mHeight; }
  int GetScale() const { return mScale; }

private:
  cairo_surface_t* mSurface;
  int mWidth, mHeight, mScale;
};

/** An image of N frames, stacked vertically unless framesAreHorizontal. Sizes are whole editor
 *  units: the pixel size divided by the resolution factor, and the frame size that divided by N,
 *  remainders dropped. A bitmap that was not found is invalid and has size zero. */
class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const APIBitmap> api, int nStates, bool framesAreHorizontal);

  bool IsValid() const { return mAPIBitmap != nullptr; }
  const APIBitmap* GetAPIBitmap() const { return mAPIBitmap.get(); }
  int W() const { return mW; }
  int H() const { return mH; }
  int N() const { return mN; }
  int FW() const { return mFramesAreHorizontal ? mW / mN : mW; }
  int FH() const { return mFramesAreHorizontal ? mH : mH / mN; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  int GetScale() const { return mAPIBitmap ? mAPIBitmap->GetScale() : 1; }

private:
  std::shared_ptr<const APIBitmap> mAPIBitmap;
  int mW = 0, mH = 0, mN = 1;
  bool mFramesAreHorizontal = false;
};

} // namespace iplug::igraphics
