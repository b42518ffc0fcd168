// The drawing back end: the offscreen window surface, image decoding and drawing, fonts and text.

#include "IControls.h"
#include "IGraphics.h"
#include "PngDecode.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace iplug::igraphics {

namespace {

std::string ScaledResourceName(const std::string& name, int scale)
{
  if (scale == 1)
    return name;
  std::string scaled = name;
  const size_t dot = name.rfind('.');
  scaled.insert(dot == std::string::npos ? name.size() : dot, std::string("@").append(std::to_string(scale)).append("x"));
  return scaled;
}

// The text after the last dot, in upper case, is used as the resource type: "a.b.ttf" gives "TTF",
// and a name without a dot gives an empty string.
std::string UpperExtension(const std::string& name)
{
  const size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : ext)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

/** What a FreeType face needs kept alive for as long as Cairo holds the font face. */
struct FreeTypeFont
{
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // FT_New_Memory_Face reads from this buffer in place, so the buffer must live as long as the
  // face; FontFaces also compares it to recognise a file.
  std::vector<unsigned char> data;

  // The face is released before the library it was opened in; either may still be null when
  // CreateFontFace stopped partway.
  ~FreeTypeFont()
  {
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }
};

// Only its address is used; it tags the FreeTypeFont attached to each Cairo face.
const cairo_user_data_key_t kFreeTypeFontKey{};

/** A new Cairo font face for the font file's contents; null when FreeType cannot read it. */
cairo_font_face_t* CreateFontFace(std::vector<unsigned char> data)
{
  // Each face has a FreeType library of its own, so that Cairo may let go of it on any thread.
  auto font = std::make_unique<FreeTypeFont>();
  // The bytes are moved into the FreeTypeFont before the face is opened, so the face points into
  // the buffer that the FreeTypeFont keeps.
  font->data = std::move(data);
  // On any early return the unique_ptr deletes the partly built FreeTypeFont.
  if (FT_Init_FreeType(&font->library) != 0)
    return nullptr;
  if (FT_New_Memory_Face(font->library, font->data.data(), static_cast<FT_Long>(font->data.size()), 0, &font->face) != 0)
    return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(font->face, 0);
  const auto destroy = [](void* p) { delete static_cast<FreeTypeFont*>(p); };
  // Cairo takes the FreeTypeFont only when this succeeds, deleting it through destroy when the
  // face's last reference goes; on failure the unique_ptr still owns it.
  if (cairo_font_face_set_user_data(face, &kFreeTypeFontKey, font.get(), destroy) != CAIRO_STATUS_SUCCESS)
  {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  // From here the face's user data owns the FreeTypeFont, and the returned reference belongs to
  // the caller.
  font.release();
  return face;
}

/** One font face per font file for the whole process. Cairo keeps the scaled fonts of a face for a
 *  while after the last graphics object that drew with it is gone: a face of its own for every
 *  opening of an editor would leave a copy of the font behind each time. */
class FontFaces
{
public:
  FontFaces() = default;
  ~FontFaces()
  {
    for (cairo_font_face_t* face : mFaces)
      cairo_font_face_destroy(face);
  }
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  /** A new reference to the face of the font file with these contents; null when it cannot be read. */
  cairo_font_face_t* Get(std::vector<unsigned char> data)
  {
    // Editors on different threads may load fonts at once. Lookup compares whole file contents, so
    // the same bytes loaded under another file name or ID share one face.
    std::lock_guard lock(mMutex);
    for (cairo_font_face_t* face : mFaces)
      if (static_cast<const FreeTypeFont*>(cairo_font_face_get_user_data(face, &kFreeTypeFontKey))->data == data)
        return cairo_font_face_reference(face);
    // mFaces keeps one reference to each new face until the process ends, and the caller receives
    // a second one.
    cairo_font_face_t* face = CreateFontFace(std::move(data));
    if (!face)
      return nullptr;
    mFaces.push_back(face);
    return cairo_font_face_reference(face);
  }

private:
  std::mutex mMutex;
  std::vector<cairo_font_face_t*> mFaces;
};

FontFaces& SharedFontFaces()
{
  // A function-local static is built on first call, and C++ makes that initialisation thread-safe.
  static FontFaces faces;
  return faces;
}

// This is the highest resolution factor LoadBitmap tries.
constexpr int kMaxImageScale = 3;

#if defined _WIN32
/** Cairo built statically for Windows creates its locks on first use, and not thread-safely: the
 *  first cairo call is made here, while the module loads, on the one thread that loads it. */
const bool kCairoLocksReady = [] {
  cairo_surface_destroy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  return true;
}();
#endif
constexpr IColor kSelectionColor(255, 179, 215, 255);

} // namespace

// Width and height are in surface pixels; the APIBitmap owns the surface reference and releases it
// in its destructor.
APIBitmap::APIBitmap(cairo_surface_t* surface, int scale)
: mSurface(surface)
, mWidth(cairo_image_surface_get_width(surface))
, mHeight(cairo_image_surface_get_height(surface))
, mScale(scale)
{
}

APIBitmap::~APIBitmap()
{
  cairo_surface_destroy(mSurface);
}

// The pixel sizes are divided by the factor in integers: a 200x100 image at factor 2 gives W 100
// and H 50. An nStates below 1 counts as 1.
IBitmap::IBitmap(std::shared_ptr<const APIBitmap> api, int nStates, bool framesAreHorizontal)
: mAPIBitmap(std::move(api))
, mW(mAPIBitmap->GetWidth() / mAPIBitmap->GetScale())
, mH(mAPIBitmap->GetHeight() / mAPIBitmap->GetScale())
, mN(std::max(nStates, 1))
, mFramesAreHorizontal(framesAreHorizontal)
{
}

IBitmap IGraphics::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  // A screen scale of 1.5 asks for 2; the result is never below 1.
  if (targetScale <= 0)
    targetScale = std::max(static_cast<int>(std::ceil(mScreenScale)), 1);
  // operator[] inserts an empty entry for a new key; it is erased below when nothing loads, so a
  // later call searches again.
  std::shared_ptr<const APIBitmap>& cached = mBitmapCache[{name, targetScale}];
  if (!cached)
  {
    // The target scale first, then the others from the highest down.
    std::vector<int> scales{targetScale};
    // With target 2 the order tried is 2, 3, 1.
    for (int s = kMaxImageScale; s > 0; s--)
      if (s != targetScale)
        scales.push_back(s);
    for (int scale : scales)
    {
      if (auto data = LoadResource(ScaledResourceName(name, scale), UpperExtension(name)))
      {
        if (cairo_surface_t* surface = DecodePNG(*data))
          cached = std::make_shared<const APIBitmap>(surface, scale);
        // The first scale whose file exists ends the search, whether or not its PNG decodes.
        break;
      }
    }
  }
  if (!cached)
  {
    mBitmapCache.erase({name, targetScale});
    return {};
  }
  return IBitmap(cached, nStates, framesAreHorizontal);
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  auto data = LoadResource(fileName, UpperExtension(fileName));
  if (!data)
    return false;
  // Fonts come from the process-wide FontFaces, so this object holds only references to them.
  cairo_font_face_t* face = SharedFontFaces().Get(std::move(*data));
  if (!face)
    return false;
  // For a new ID operator[] inserts null and nothing is destroyed; a reloaded ID drops its old
  // reference first.
  if (cairo_font_face_t*& registered = mFonts[fontID])
    cairo_font_face_destroy(registered);
  mFonts[fontID] = face;
  return true;
}

// This only gives back this object's references; the shared faces stay in FontFaces.
void IGraphics::ReleaseFonts()
{
  for (auto& [id, face] : mFonts)
    cairo_font_face_destroy(face);
  mFonts.clear();
}

void IGraphics::CreateSurface()
{
  DestroySurface();
  // The surface is in window pixels, at least 1x1. The context is scaled so drawing works in
  // editor units: at total scale 2 a 10-unit rectangle covers 20 pixels.
  mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(WindowWidth(), 1), std::max(WindowHeight(), 1));
  mContext = cairo_create(mSurface);
  cairo_scale(mContext, GetTotalScale(), GetTotalScale());
  // A new surface starts blank, so the next Draw repaints every control.
  mWindowDirty = true;
  if (mWindow)
    mWindow->SetSize(WindowWidth(), WindowHeight());
}

void IGraphics::DestroySurface()
{
  // The context goes before the surface it draws on. Both are nulled, so a second call does
  // nothing.
  if (mContext)
    cairo_destroy(mContext);
  if (mSurface)
    cairo_surface_destroy(mSurface);
  mContext = nullptr;
  mSurface = nullptr;
}

void IGraphics::SetSourceColor(const IColor& color, const IBlend* pBlend)
{
  // The weight multiplies alpha only: colour alpha 255 with weight 0.25 gives 0.25.
  const float weight = pBlend ? pBlend->mWeight : 1.f;
  cairo_set_source_rgba(mContext, color.R / 255., color.G / 255., color.B / 255., color.A / 255. * weight);
}

// The four corners are mapped through the current transform, so a control's translate, rotate or
// scale is counted. The bounding box in device pixels is taken, then divided back into editor
// units.
void IGraphics::AddDrawnExtent(double x0, double y0, double x1, double y1)
{
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  double l = HUGE_VAL, t = HUGE_VAL, r = -HUGE_VAL, b = -HUGE_VAL;
  for (int i = 0; i < 4; i++)
  {
    cairo_user_to_device(mContext, &xs[i], &ys[i]);
    l = std::min(l, xs[i]), r = std::max(r, xs[i]);
    t = std::min(t, ys[i]), b = std::max(b, ys[i]);
  }
  const double s = GetTotalScale();
  mDrawnExtent = mDrawnExtent.Union(IRECT(static_cast<float>(l / s), static_cast<float>(t / s),
                                          static_cast<float>(r / s), static_cast<float>(b / s)));
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame, const IBlend* pBlend)
{
  if (!bitmap.IsValid())
    return;
  // Frames are numbered from 1; out-of-range values stick to the first or last.
  frame = std::clamp(frame, 1, bitmap.N());
  int srcX = 0, srcY = 0;
  if (bitmap.GetFramesAreHorizontal())
    srcX = bitmap.W() * (frame - 1) / bitmap.N();
  else
    srcY = bitmap.H() * (frame - 1) / bitmap.N();
  DrawBitmap(bitmap, bounds, srcX, srcY, pBlend);
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int srcX, int srcY, const IBlend* pBlend)
{
  const APIBitmap* pAPI = bitmap.GetAPIBitmap();
  if (!pAPI)
    return;
  // Only the source part is sampled, so that a frame never bleeds into its neighbours.
  const int scale = pAPI->GetScale();
  const int px = srcX * scale, py = srcY * scale;
  // srcX and srcY are editor units, turned into pixels by the factor. The width is the bounds in
  // pixels rounded up, but no more than the image has right of px: at factor 2, bounds 40.3 wide
  // take 81 pixels.
  const int pw = std::min(static_cast<int>(std::ceil(bounds.W() * scale)), pAPI->GetWidth() - px);
  const int ph = std::min(static_cast<int>(std::ceil(bounds.H() * scale)), pAPI->GetHeight() - py);
  if (pw <= 0 || ph <= 0)
    return;
  const double w = static_cast<double>(pw) / scale, h = static_cast<double>(ph) / scale;
  // The extent is recorded even when measuring, and measuring stops before any pixels are touched.
  AddDrawnExtent(bounds.L, bounds.T, bounds.L + w, bounds.T + h);
  if (Measuring())
    return;
  // This is a view onto the image's pixels; it is released at the end.
  cairo_surface_t* part = cairo_surface_create_for_rectangle(pAPI->GetSurface(), px, py, pw, ph);
  cairo_save(mContext);
  cairo_rectangle(mContext, bounds.L, bounds.T, w, h);
  cairo_clip(mContext);
  cairo_translate(mContext, bounds.L, bounds.T);
  // One image pixel becomes 1/scale unit; the context's total scale then maps it to window pixels.
  cairo_scale(mContext, 1. / scale, 1. / scale);
  cairo_set_source_surface(mContext, part, 0., 0.);
  // PAD gives samples past the part's edge the edge colour, so filtering does not fade the borders
  // to transparent.
  cairo_pattern_set_extend(cairo_get_source(mContext), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(mContext), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(mContext, pBlend ? pBlend->mWeight : 1.);
  cairo_restore(mContext);
  cairo_surface_destroy(part);
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds, const IBlend* pBlend)
{
  const auto font = mFonts.find(text.mFont);
  // A null or empty string or an unregistered font ID draws nothing.
  if (!str || !*str || font == mFonts.end())
    return;
  cairo_save(mContext);
  cairo_set_font_face(mContext, font->second);
  cairo_set_font_size(mContext, text.mSize);
  cairo_font_extents_t fontExtents;
  cairo_text_extents_t textExtents;
  cairo_font_extents(mContext, &fontExtents);
  cairo_text_extents(mContext, str, &textExtents);

  // From here x and y are offsets from the centre of bounds, in the frame rotated by mAngle. They
  // give the baseline start of the text.
  cairo_translate(mContext, bounds.MW(), bounds.MH());
  cairo_rotate(mContext, text.mAngle * std::numbers::pi / 180.);
  const double halfW = 0.5 * bounds.W(), halfH = 0.5 * bounds.H();
  double x = 0., y = 0.;
  switch (text.mAlign)
  {
    case EAlign::Near: x = -halfW; break;
    case EAlign::Center: x = -0.5 * textExtents.x_advance; break;
    case EAlign::Far: x = halfW - textExtents.x_advance; break;
  }
  switch (text.mVAlign)
  {
    case EVAlign::Top: y = -halfH + fontExtents.ascent; break;
    // Centres the ascent-to-descent box on the centre line: ascent 14 and descent 4 put the
    // baseline at 5, so the box runs from -9 to 9.
    case EVAlign::Middle: y = 0.5 * (fontExtents.ascent - fontExtents.descent); break;
    case EVAlign::Bottom: y = halfH - fontExtents.descent; break;
  }
  // The ink may stand a little outside the advance box (side bearings, antialiasing).
  constexpr double kInkMargin = 1.;
  // The box is given in the rotated frame; AddDrawnExtent maps it through the rotation.
  AddDrawnExtent(x + std::min(0., textExtents.x_bearing) - kInkMargin, y - fontExtents.ascent - kInkMargin,
                 x + std::max(textExtents.x_advance, textExtents.x_bearing + textExtents.width) + kInkMargin,
                 y + fontExtents.descent + kInkMargin);
  if (!Measuring())
  {
    SetSourceColor(text.mFGColor, pBlend);
    cairo_move_to(mContext, x, y);
    cairo_show_text(mContext, str);
  }
  // Restoring undoes the font, translation and rotation set above.
  cairo_restore(mContext);
}

float IGraphics::MeasureText(const IText& text, const char* str)
{
  const auto font = mFonts.find(text.mFont);
  if (!str || !*str || font == mFonts.end())
    return 0.f;
  cairo_save(mContext);
  cairo_set_font_face(mContext, font->second);
  cairo_set_font_size(mContext, text.mSize);
  cairo_text_extents_t extents;
  cairo_text_extents(mContext, str, &extents);
  cairo_restore(mContext);
  // The advance in editor units at the style's size, ignoring the angle. A null, empty or
  // unknown-font input gives 0.
  return static_cast<float>(extents.x_advance);
}

void IGraphics::FillRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend)
{
  AddDrawnExtent(bounds.L, bounds.T, bounds.R, bounds.B);
  if (Measuring())
    return;
  SetSourceColor(color, pBlend);
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_fill(mContext);
}

void IGraphics::DrawRect(const IColor& color, const IRECT& bounds, const IBlend* pBlend, float thickness)
{
  const double half = 0.5 * thickness;
  // A stroke is centred on the outline, so half the thickness lies outside bounds.
  AddDrawnExtent(bounds.L - half, bounds.T - half, bounds.R + half, bounds.B + half);
  if (Measuring())
    return;
  SetSourceColor(color, pBlend);
  cairo_set_line_width(mContext, thickness);
  cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
  cairo_stroke(mContext);
}

void IGraphics::FillCircle(const IColor& color, float cx, float cy, float r, const IBlend* pBlend)
{
  AddDrawnExtent(cx - r, cy - r, cx + r, cy + r);
  if (Measuring())
    return;
  SetSourceColor(color, pBlend);
  // A new sub-path keeps the arc from being joined to any current point by a line.
  cairo_new_sub_path(mContext);
  cairo_arc(mContext, cx, cy, r, 0., 2. * std::numbers::pi);
  cairo_fill(mContext);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3,
                             const IBlend* pBlend)
{
  AddDrawnExtent(std::min({x1, x2, x3}), std::min({y1, y2, y3}), std::max({x1, x2, x3}), std::max({y1, y2, y3}));
  if (Measuring())
    return;
  SetSourceColor(color, pBlend);
  cairo_move_to(mContext, x1, y1);
  cairo_line_to(mContext, x2, y2);
  cairo_line_to(mContext, x3, y3);
  cairo_close_path(mContext);
  cairo_fill(mContext);
}

void IGraphics::PathClipRegion(const IRECT& bounds)
{
  // The control's clip lies within the redrawn region's, which stays set underneath it.
  if (mPathClipped)
    cairo_restore(mContext);
  // Only one control clip is held at a time. Each clip pushes a saved state that is popped before
  // the next; an empty rectangle just removes the current clip.
  mPathClipped = !bounds.Empty();
  if (mPathClipped)
  {
    cairo_save(mContext);
    cairo_rectangle(mContext, bounds.L, bounds.T, bounds.W(), bounds.H());
    cairo_clip(mContext);
  }
}

IRECT IGraphics::DrawControl(IControl& control, bool measureOnly)
{
  // While measuring, every drawing call records its extent and paints nothing.
  mMeasuring = measureOnly;
  mDrawnExtent = IRECT();
  cairo_save(mContext);
  control.Draw(*this);
  // Pops any clip the control left set, so the save and restore pairs stay balanced. The restore
  // then removes any transform the control made.
  PathClipRegion();
  cairo_restore(mContext);
  mMeasuring = false;
  return mDrawnExtent;
}

std::vector<IRECT> IGraphics::DirtyRegion()
{
  if (mWindowDirty)
    return {GetBounds()};
  std::vector<IRECT> region;
  const auto add = [&region](const IRECT& r) {
    if (!r.Empty())
      region.push_back(r);
  };
  // A dirty control is redrawn where it was and where it is now.
  const auto addControl = [&](IControl& control) {
    if (!control.IsDirty())
      return;
    add(control.GetDrawnBounds());
    // A hidden control gets empty bounds, so only the area it used to cover is added.
    control.SetDrawnBounds(control.IsHidden() ? IRECT() : DrawControl(control, true));
    add(control.GetDrawnBounds());
  };
  for (const auto& control : mControls)
    addControl(*control);
  if (mCornerResizer)
    addControl(*mCornerResizer);
  // This adds the area left by a text entry that changed.
  add(mTextEntryDirty);
  return region;
}

std::vector<IRECT> IGraphics::Draw()
{
  if (!IsDirty())
    return {};
  // The region in whole pixels, and those pixels in units for telling what lies in them.
  const double s = GetTotalScale();
  std::vector<IRECT> pixels, units;
  for (const IRECT& r : DirtyRegion())
  {
    // Each rectangle is rounded outward to whole pixels and kept inside the window: at scale 1.5,
    // L 10.5 gives pixel 15 and unit 10.
    const IRECT px(static_cast<float>(std::max(std::floor(r.L * s), 0.)),
                   static_cast<float>(std::max(std::floor(r.T * s), 0.)),
                   static_cast<float>(std::min(std::ceil(r.R * s), static_cast<double>(WindowWidth()))),
                   static_cast<float>(std::min(std::ceil(r.B * s), static_cast<double>(WindowHeight()))));
    if (px.Empty())
      continue;
    pixels.push_back(px);
    units.push_back({static_cast<float>(px.L / s), static_cast<float>(px.T / s), static_cast<float>(px.R / s),
                     static_cast<float>(px.B / s)});
  }
  const auto inRegion = [&units](const IRECT& r) {
    return std::any_of(units.begin(), units.end(), [&r](const IRECT& u) { return u.Intersects(r); });
  };

  cairo_save(mContext);
  // The clip rectangles are set in pixels, and then the unit scale is applied again.
  cairo_identity_matrix(mContext);
  for (const IRECT& px : pixels)
    cairo_rectangle(mContext, px.L, px.T, px.W(), px.H());
  cairo_clip(mContext);
  cairo_scale(mContext, s, s);
  cairo_save(mContext);
  // CLEAR erases the region to transparent, because controls only paint over what is there.
  cairo_set_operator(mContext, CAIRO_OPERATOR_CLEAR);
  cairo_paint(mContext);
  cairo_restore(mContext);
  const auto drawIfInRegion = [&](IControl& control) {
    // Controls are tested against the drawn bounds that DirtyRegion refreshed. Every control is
    // marked clean, whether drawn or not.
    if (!control.IsHidden() && (mWindowDirty || inRegion(control.GetDrawnBounds())))
      control.SetDrawnBounds(DrawControl(control, false));
    else if (control.IsHidden())
      control.SetDrawnBounds(IRECT());
    control.SetClean();
  };
  for (const auto& control : mControls)
    drawIfInRegion(*control);
  if (mCornerResizer)
    drawIfInRegion(*mCornerResizer);
  // The text entry is drawn last, above every control.
  if (mTextEntry && inRegion(mTextEntry->bounds))
    DrawTextEntry();
  cairo_restore(mContext);
  // Pending drawing is flushed so the window can read the pixel rectangles returned.
  cairo_surface_flush(mSurface);
  mWindowDirty = false;
  mTextEntryDirty = IRECT();
  return pixels;
}

void IGraphics::DrawTextEntry()
{
  const TextEntry& entry = *mTextEntry;
  FillRect(entry.text.mTextEntryBGColor, entry.bounds);
  PathClipRegion(entry.bounds);
  IText text = entry.text;
  text.mFGColor = text.mTextEntryFGColor;
  // All selected: the text on a highlight; else a caret after it.
  const float width = MeasureText(text, entry.editText.c_str());
  // This is where text of that width starts when it is centred on the entry.
  const float left = entry.bounds.MW() - 0.5f * width;
  if (entry.allSelected && width > 0.f)
    FillRect(kSelectionColor, {left, entry.bounds.T, left + width, entry.bounds.B});
  DrawText(text, entry.editText.c_str(), entry.bounds);
  if (!entry.allSelected)
    FillRect(text.mTextEntryFGColor, {left + width, entry.bounds.T + 2.f, left + width + 1.f, entry.bounds.B - 2.f});
  PathClipRegion();
}

bool IGraphics::WritePNG(const char* path)
{
  // Pending changes are painted first; when nothing is dirty, the surface is written as it is.
  Draw();
  return cairo_surface_write_to_png(mSurface, path) == CAIRO_STATUS_SUCCESS;
}

} // namespace iplug::igraphics
