// The editor opcodes of the built VST2 plug-in with a host window to open in, on a virtual X server
// of the test's own: one editor at a time, in the host's window; the idle calls take its events
// and draw it; the plug-in's own tick thread stands still while it is open; closing it, or the
// plug-in, takes the window away. A person's mouse and keys reach the host as automation, and the
// window shows what the offscreen editor draws for the same values.

#include "Vst2Fixture.h"
#include "EditorWindowInput.h"

#include "iplug/igraphics/IGraphics.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace vst2test {
namespace {

class EditorWindowTest : public Vst2Test, public xtest::EditorWindowInput
{
protected:
  VstIntPtr Open()
  {
    const VstIntPtr opened = plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(host));
    Settle();
    return opened;
  }

  /** The rectangle's width and height. */
  std::pair<int, int> RectSize()
  {
    ERect* rect = nullptr;
    EXPECT_EQ(plugin->dispatch(effEditGetRect, 0, 0, &rect), 1);
    return rect ? std::make_pair(rect->right - rect->left, rect->bottom - rect->top) : std::make_pair(0, 0);
  }

  /** A VST2 host watches none of the plug-in's descriptors: its idle calls, a few milliseconds
   *  apart, take what the server has sent. */
  void Settle() override
  {
    XSync(x.display(), False);
    for (int i = 0; i < 4; i++)
    {
      plugin->idle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    plugin->idle();
  }

  xtest::VirtualDisplay& Screen() override { return x; }
  Window PluginWindow() const override { return x.FirstChild(host); }

  /** The last value the host was told of a parameter by automation; NaN when none. */
  float LastAutomated(int paramIdx)
  {
    float value = std::nanf("");
    for (const Call& call : TakeCalls())
      if (call.opcode == audioMasterAutomate && call.index == paramIdx)
        value = call.opt;
    return value;
  }

  /** Idles until the window shows what the offscreen editor shows at this scale for the values
   *  the host reads, or two seconds have passed; gives the pixels that still differ. */
  int WindowDiffersFromReference(float scale)
  {
    MoveTo(450, 20); // no control hovered
    for (int i = 0; i < kNumParams; i++)
      reference.SetParameterFromHost(i, plugin->getParameter(i));
    reference.OpenWindow(nullptr);
    iplug::igraphics::IGraphics* ui = reference.GetUI();
    ui->Resize(ui->Width(), ui->Height(), scale);
    ui->Draw();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int differing = 0;
    do
    {
      Settle();
      cairo_surface_t* window = x.Capture(PluginWindow());
      differing = xtest::DifferingPixels(window, ui->GetSurface());
      cairo_surface_destroy(window);
    } while (differing != 0 && std::chrono::steady_clock::now() < deadline);
    reference.CloseWindow();
    return differing;
  }

  xtest::VirtualDisplay x;
  Window host = x.CreateTopLevel(1400, 700);
  std::unique_ptr<Instance> plugin = MakePlugin();
};

TEST_F(EditorWindowTest, OpensOneEditorInTheHostsWindow)
{
  EXPECT_EQ(plugin->dispatch(effEditOpen), 0) << "no parent";
  EXPECT_EQ(plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(host + 0x1000)), 0)
    << "a window that does not exist";
  EXPECT_EQ(plugin->dispatch(effEditClose), 0) << "nothing open";
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(Open(), 0) << "one editor at a time";
  ASSERT_EQ(x.Children(host).size(), 1u);
  int w = 0, h = 0;
  x.Size(PluginWindow(), w, h);
  EXPECT_EQ(w, 881);
  EXPECT_EQ(h, 440);

  cairo_surface_t* shown = x.Capture(PluginWindow());
  cairo_surface_flush(shown);
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shown));
  EXPECT_NE(pixels[0] & 0xFFFFFF, pixels[cairo_image_surface_get_stride(shown) / 4 * 200 + 450] & 0xFFFFFF)
    << "the idle call has drawn the editor";
  cairo_surface_destroy(shown);

  EXPECT_EQ(plugin->dispatch(effEditClose), 1);
  EXPECT_TRUE(x.Children(host).empty());
  EXPECT_EQ(plugin->dispatch(effEditClose), 0);

  ASSERT_EQ(Open(), 1) << "opens again";
  plugin->close();
  EXPECT_TRUE(x.Children(host).empty()) << "closing the plug-in closes its editor";
}

TEST_F(EditorWindowTest, APersonUsesTheEditor)
{
  ASSERT_EQ(Open(), 1);
  TakeCalls();

  Drag(490, 275, 546, 280, 4); // the L-Width handle a quarter of its travel: from 100 % to 150 %
  EXPECT_FLOAT_EQ(plugin->getParameter(kLWidth), 0.75f);
  EXPECT_FLOAT_EQ(LastAutomated(kLWidth), 0.75f);

  Click(300, 414); // "1-Band"
  EXPECT_EQ(plugin->getParameter(kBands), 1.f);
  EXPECT_EQ(LastAutomated(kBands), 1.f);

  Click(782, 280); // a double click on the L-Trim value opens its text entry
  Click(782, 280);
  Type({"minus", "1", "period", "5", "Return"});
  EXPECT_EQ(plugin->text(effGetParamDisplay, kLTrim), "-1.5");
  EXPECT_FLOAT_EQ(LastAutomated(kLTrim), plugin->getParameter(kLTrim));

  x.KeyDown("Alt_L"); // back to its default
  Click(782, 280);
  x.KeyUp("Alt_L");
  Settle();
  EXPECT_FLOAT_EQ(LastAutomated(kLTrim), 0.5f);

  EXPECT_EQ(WindowDiffersFromReference(1.f), 0);
  EXPECT_TRUE(x.WritePNG(PluginWindow(), (std::filesystem::path(EDITOR_WINDOW_DIR) / "vst2-editor-window.png").c_str()));
}

TEST_F(EditorWindowTest, CornerResizerAsksTheHostAndReopeningKeepsSizeAndScale)
{
  ASSERT_EQ(Open(), 1);
  TakeCalls();
  MoveTo(876, 435);
  x.Press();
  x.MoveTo(PluginWindow(), 5000, 5000);
  Settle();
  x.Release();
  Settle();
  mScale = 1.5f;
  bool asked = false;
  for (const Call& call : TakeCalls())
    asked = asked || (call.opcode == audioMasterSizeWindow && call.index == 1321);
  EXPECT_TRUE(asked) << "audioMasterSizeWindow with the new width";
  EXPECT_EQ(RectSize(), std::make_pair(1321, 660));
  EXPECT_EQ(WindowDiffersFromReference(1.5f), 0);

  EXPECT_EQ(plugin->dispatch(effEditClose), 1);
  EXPECT_EQ(RectSize(), std::make_pair(1321, 660)) << "the size it will open with";
  ASSERT_EQ(Open(), 1);
  int w = 0, h = 0;
  x.Size(PluginWindow(), w, h);
  EXPECT_EQ(w, 1321);
  EXPECT_EQ(h, 660);
  EXPECT_EQ(WindowDiffersFromReference(1.5f), 0) << "drawn at the scale it was left at";
}

// A push made on the audio thread waits for a tick to reach the host. While an editor is open the
// own thread's ticks, the last one at switching off included, leave it to the idle calls.
TEST_F(EditorWindowTest, OwnTickThreadStandsStillWhileTheEditorIsOpen)
{
  plugin = MakeStarted(44100.f, 256);
  ASSERT_EQ(Open(), 1);
  TakeCalls();
  plugin->setParameter(kLMXovr, Normalized(kLMXovr, 2000.)); // pushes MHXovr to 4000 Hz
  plugin->dispatch(effMainsChanged, 0, 0);
  EXPECT_TRUE(TakeCalls().empty());
  plugin->idle();
  EXPECT_EQ(TakeCalls(), Gesture(kMHXovr, Normalized(kMHXovr, 4000.)));

  plugin->dispatch(effEditClose);
  plugin->dispatch(effMainsChanged, 0, 1);
  plugin->setParameter(kLMXovr, Normalized(kLMXovr, 3000.)); // pushes MHXovr to 6000 Hz
  plugin->dispatch(effMainsChanged, 0, 0);
  EXPECT_EQ(TakeCalls(), Gesture(kMHXovr, Normalized(kMHXovr, 6000.))) << "the own thread ticks again";
}

} // namespace
} // namespace vst2test
