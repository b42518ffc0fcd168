#pragma once
// What the editor tests share: fixture images drawn with Cairo, a delegate that records what the
// host and the plug-in hear, a bundle folder to find resources in, and reading back the window.

#include "iplug/igraphics/IGEditorDelegate.h"
#include "iplug/igraphics/IGraphics.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace editor_test {

using namespace iplug::igraphics;

/** Writes a PNG strip of n frames stacked vertically, each filled with its own colour. */
void WriteStrip(const std::filesystem::path& file, int pxW, int pxH, int n,
                const std::function<IColor(int frame)>& colorOfFrame);

/** Frame f (1-based) of the test filmstrips: red carries the frame number. */
inline IColor FrameColor(int frame) { return {255, 2 * frame, 60, 200}; }
inline int FrameOfColor(const IColor& c) { return (c.R + 1) / 2; }

enum ETestParams { kTrim = 0, kWidth, kBands, kLimiter, kNumTestParams };

/** What reached the plug-in's side, in order. */
struct Event
{
  enum Kind { Begin, Send, End, ContextMenu } kind;
  int paramIdx;
  double value = 0.;
};

class RecordingDelegate : public IGEditorDelegate
{
public:
  RecordingDelegate();

  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;
  void PopupHostContextMenuForParam(int paramIdx, float x, float y) override;
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override;

  std::vector<Event> mEvents;
  std::vector<int> mParamChangeUI;
};

/** A bundle folder of its own under the test's temporary directory, registered by identifier. */
struct TestBundle
{
  TestBundle();
  ~TestBundle();
  std::filesystem::path mDir;
  std::string mBundleID;
  std::filesystem::path Resources() const { return mDir / "Contents" / "Resources"; }
};

/** The plug-in's font file. */
const char* TestFontPath();

/** The window's colour at a point in editor units, unpremultiplied. */
IColor ReadPixel(IGraphics& g, float x, float y);
/** How many window pixels inside bounds (editor units) satisfy pred. */
int CountPixels(IGraphics& g, const IRECT& bounds, const std::function<bool(const IColor&)>& pred);
/** The bounding box, in editor units, of the pixels inside bounds that satisfy pred; empty if none. */
IRECT PixelBounds(IGraphics& g, const IRECT& bounds, const std::function<bool(const IColor&)>& pred);

inline bool IsRedText(const IColor& c) { return c.R > 150 && c.G < 100 && c.B < 100; }

} // namespace editor_test
