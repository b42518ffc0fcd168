/*
 * Shared helpers for the editor tests. WriteStrip draws fixture filmstrips with Cairo.
 * RecordingDelegate declares four test parameters and appends each call from the UI side to a
 * list, in order. TestBundle gives each test its own registered bundle folder and deletes it on
 * destruction. ReadPixel, CountPixels and PixelBounds each draw the window first, then read the
 * Cairo surface, converting between editor units and pixels by the draw scale and undoing
 * premultiplied alpha.
 */
#include "EditorTestSupport.h"

#include "iplug/igraphics/IGraphicsMac.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

namespace editor_test {

void WriteStrip(const std::filesystem::path& file, int pxW, int pxH, int n,
                const std::function<IColor(int frame)>& colorOfFrame)
{
  std::filesystem::create_directories(file.parent_path());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pxW, pxH);
  cairo_t* cr = cairo_create(surface);
  // Frame height is truncated, and the last frame takes the remainder: 10 rows in 3 frames give 3,
  // 3 and 4.
  const int frameH = pxH / n;
  for (int f = 1; f <= n; f++)
  {
    const IColor c = colorOfFrame(f);
    // Cairo takes colour components from 0 to 1, so each 0 to 255 channel is divided by 255.
    cairo_set_source_rgba(cr, c.R / 255., c.G / 255., c.B / 255., c.A / 255.);
    cairo_rectangle(cr, 0, (f - 1) * frameH, pxW, f == n ? pxH - (f - 1) * frameH : frameH);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
}

RecordingDelegate::RecordingDelegate()
: IGEditorDelegate(kNumTestParams)
{
  GetParam(kTrim)->InitDouble("Trim", 0., -12., 12., 0.1, "dB");
  GetParam(kWidth)->InitDouble("Width", 100., 0., 200., 0.1, "%");
  // Three options with index 0 as the default, which is the state the radio group opens in.
  GetParam(kBands)->InitEnum("#Bands", 0, 3, "", 0, "", "3-Bands", "2-Bands", "1-Band");
  GetParam(kLimiter)->InitEnum("Limiter", 0, 2, "", 0, "", "In", "Out");
}

void RecordingDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // The parameter takes the value before the event is recorded, so a test reading the parameter
  // sees the edit.
  GetParam(paramIdx)->SetNormalized(normalizedValue);
  mEvents.push_back({Event::Send, paramIdx, normalizedValue});
}

void RecordingDelegate::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  mEvents.push_back({Event::Begin, paramIdx});
}

void RecordingDelegate::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  mEvents.push_back({Event::End, paramIdx});
}

void RecordingDelegate::PopupHostContextMenuForParam(int paramIdx, float, float)
{
  mEvents.push_back({Event::ContextMenu, paramIdx});
}

void RecordingDelegate::OnParamChangeUI(int paramIdx, iplug::EParamSource)
{
  mParamChangeUI.push_back(paramIdx);
}

TestBundle::TestBundle()
{
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  // Suite, test and process id make the folder and identifier unique for each test in each
  // process.
  const std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(getpid());
  mDir = std::filesystem::path(testing::TempDir()) / (name + ".vst3");
  mBundleID = "com.test." + name;
  std::filesystem::create_directories(Resources());
  RegisterBundle(mBundleID, mDir);
}

TestBundle::~TestBundle()
{
  std::filesystem::remove_all(mDir);
}

const char* TestFontPath()
{
  return TEST_FONT_PATH;
}

namespace {

IColor PixelAt(cairo_surface_t* surface, int x, int y)
{
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // An ARGB32 pixel is one native 32-bit word with alpha in the top byte and colour premultiplied
  // by alpha.
  const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x);
  const int a = p >> 24;
  // Undoes premultiplication with rounding, e.g. a stored 100 at alpha 200 gives (25500 + 100) /
  // 200 = 128; zero alpha gives 0 for every channel.
  const auto channel = [a](uint32_t c) { return a ? static_cast<int>((c * 255 + a / 2) / a) : 0; };
  return {a, channel(p >> 16 & 0xff), channel(p >> 8 & 0xff), channel(p & 0xff)};
}

} // namespace

IColor ReadPixel(IGraphics& g, float x, float y)
{
  // Drawing first makes the surface show the current control state before it is read.
  g.Draw();
  const float s = g.GetDrawScale();
  // Coordinates are scaled and then truncated, so x = 40 at scale 1.5 reads pixel 60.
  return PixelAt(g.GetSurface(), static_cast<int>(x * s), static_cast<int>(y * s));
}

namespace {

void ForEachPixel(IGraphics& g, const IRECT& bounds, const std::function<void(float x, float y, const IColor&)>& fn)
{
  g.Draw();
  const float s = g.GetDrawScale();
  cairo_surface_t* surface = g.GetSurface();
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  // Bounds are clamped to the surface, and the far edges are rounded up so partly covered pixels
  // are included.
  const int y0 = std::max(0, static_cast<int>(bounds.T * s)), y1 = std::min(h, static_cast<int>(std::ceil(bounds.B * s)));
  const int x0 = std::max(0, static_cast<int>(bounds.L * s)), x1 = std::min(w, static_cast<int>(std::ceil(bounds.R * s)));
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++)
      fn(x / s, y / s, PixelAt(surface, x, y));
}

} // namespace

IRECT PixelBounds(IGraphics& g, const IRECT& bounds, const std::function<bool(const IColor&)>& pred)
{
  // The box starts inverted so the first match sets it; if nothing matches it stays empty and an
  // empty IRECT is returned.
  IRECT found{1e9f, 1e9f, -1e9f, -1e9f};
  const float unit = 1.f / g.GetDrawScale();
  ForEachPixel(g, bounds, [&](float x, float y, const IColor& c) {
    if (pred(c))
      found = {std::min(found.L, x), std::min(found.T, y), std::max(found.R, x + unit), std::max(found.B, y + unit)};
  });
  return found.Empty() ? IRECT() : found;
}

int CountPixels(IGraphics& g, const IRECT& bounds, const std::function<bool(const IColor&)>& pred)
{
  int count = 0;
  // The bool adds 0 or 1 to the count.
  ForEachPixel(g, bounds, [&](float, float, const IColor& c) { count += pred(c); });
  return count;
}

} // namespace editor_test
