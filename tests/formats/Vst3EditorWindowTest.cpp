// The editor in a window, as a Linux host shows it: on a virtual X server of the test's own, the
// built bundle's view is attached to a host window and driven with synthetic mouse and keyboard
// input; the host sees the edits, and the window shows what the offscreen editor draws for the
// same state.

#include "Vst3Fixture.h"
#include "EditorWindowInput.h"
#include "vst3host/PlugFrame.h"

#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IGraphicsMac.h"
#include "vst3/iplugview.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace vst3test {
namespace {

using iplug::igraphics::IGraphics;
using ComponentHandler = vst3host::ComponentHandler;

class EditorWindowTest : public Vst3Test, public xtest::EditorWindowInput
{
protected:
  void SetUp() override
  {
    frame.fitWindow = [this](const ViewRect& size) {
      XResizeWindow(x.display(), host, static_cast<unsigned>(size.getWidth()), static_cast<unsigned>(size.getHeight()));
    };
  }

  void TearDown() override
  {
    if (view)
      Close();
  }

  /** Creates a view and attaches it to the host window, as Ardour does. */
  tresult Open(float contentScale = 1.f)
  {
    view = plugin->controller->createView("editor");
    view->setFrame(&frame);
    void* scaling = nullptr;
    if (view->queryInterface(IPlugViewContentScaleSupport::iid.data(), &scaling) == kResultOk)
    {
      static_cast<IPlugViewContentScaleSupport*>(scaling)->setContentScaleFactor(contentScale);
      static_cast<IPlugViewContentScaleSupport*>(scaling)->release();
    }
    const tresult result = view->attached(reinterpret_cast<void*>(host), kPlatformTypeX11EmbedWindowID);
    Settle();
    return result;
  }

  void Close()
  {
    view->removed();
    view->setFrame(nullptr);
    view->release();
    view = nullptr;
  }

  /** Lets the plug-in take every event the server has sent it, then ticks its timer once. */
  void Settle() override
  {
    XSync(x.display(), False);
    while (context.runLoop.dispatch(30))
      ;
    context.runLoop.tick();
  }

  xtest::VirtualDisplay& Screen() override { return x; }
  Window PluginWindow() const override { return x.FirstChild(host); }

  Window Focus() const
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display(), &focus, &revert);
    return focus;
  }


  ViewRect Size()
  {
    ViewRect size;
    EXPECT_EQ(view->getSize(&size), kResultOk);
    return size;
  }

  /** The editor drawn offscreen by the plug-in engine built into the test, in the state the
   *  plug-in holds now, at a draw scale. */
  cairo_surface_t* Reference(float scale)
  {
    iplug::igraphics::RegisterBundle(quenvara::kBundleID, QUENVARA_VST3_BUNDLE);
    reference = std::make_unique<DirectQuenvara>();
    vst3host::MemoryStream state(State(*plugin));
    EXPECT_EQ(reference->setState(&state), kResultOk);
    reference->OpenWindow(nullptr);
    IGraphics* ui = reference->GetUI();
    ui->Resize(ui->Width(), ui->Height(), scale);
    ui->Draw();
    return ui->GetSurface();
  }

  /** Ticks until the window shows what the offscreen editor shows (animations end on their own
   *  clock), or two seconds have passed; gives the pixels that still differ. */
  int WindowDiffersFromReference(float scale)
  {
    MoveTo(450, 20); // no control under the mouse: nothing highlighted
    cairo_surface_t* expected = Reference(scale);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int differing = 0;
    do
    {
      Settle();
      cairo_surface_t* window = x.Capture(PluginWindow());
      differing = xtest::DifferingPixels(window, expected);
      cairo_surface_destroy(window);
    } while (differing != 0 && std::chrono::steady_clock::now() < deadline);
    return differing;
  }

  void Screenshot(const char* name)
  {
    EXPECT_TRUE(x.WritePNG(PluginWindow(), (std::filesystem::path(EDITOR_WINDOW_DIR) / name).c_str()));
  }

  std::vector<ComponentHandler::Edit> EditsOf(ParamID id)
  {
    std::vector<ComponentHandler::Edit> of;
    for (const auto& edit : handler.takeEdits())
      if (edit.id == id)
        of.push_back(edit);
    return of;
  }

  /** The value of the last performEdit of a parameter; NaN when there was none. */
  double LastPerformed(ParamID id)
  {
    double value = std::nan("");
    for (const auto& edit : EditsOf(id))
      if (edit.call == ComponentHandler::Call::kPerform)
        value = edit.value;
    return value;
  }

  xtest::VirtualDisplay x;
  Window host = x.CreateTopLevel(1400, 700);
  vst3host::PlugFrame frame{context.runLoop};
  std::unique_ptr<vst3host::PluginInstance> plugin = MakePlugin();
  IPlugView* view = nullptr;
  std::unique_ptr<DirectQuenvara> reference;
};

TEST_F(EditorWindowTest, ViewIsAnX11EmbeddingWithContentScale)
{
  IPlugView* probe = plugin->controller->createView("editor");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
  EXPECT_EQ(probe->isPlatformTypeSupported("HWND"), kResultFalse);
  EXPECT_EQ(probe->canResize(), kResultFalse) << "only the corner resizer sizes the editor";
  ViewRect size;
  EXPECT_EQ(probe->getSize(&size), kResultOk);
  EXPECT_EQ(size.getWidth(), 881);
  EXPECT_EQ(size.getHeight(), 440);
  EXPECT_EQ(probe->release(), 0u) << "a view made and dropped without attaching, as a host's scan does";

  ASSERT_EQ(Open(2.f), kResultOk);
  EXPECT_EQ(Size().getWidth(), 1762) << "the host's UI scale doubles the pixels";
  int w = 0, h = 0;
  x.Size(PluginWindow(), w, h);
  EXPECT_EQ(w, 1762);
  EXPECT_EQ(h, 880);
  EXPECT_EQ(context.runLoop.eventHandlerCount(), 1) << "the X connection is watched";
  EXPECT_EQ(context.runLoop.timerCount(), 2) << "the plug-in's timer and the view's";
  EXPECT_EQ(view->onFocus(true), kResultOk);
  EXPECT_EQ(view->onWheel(-1.f), kResultFalse) << "the wheel reaches the window itself";

  IPlugView* second = plugin->controller->createView("editor");
  EXPECT_EQ(second->attached(reinterpret_cast<void*>(host), kPlatformTypeX11EmbedWindowID), kResultFalse)
    << "one open editor per instance";
  second->release();
  Close();
  EXPECT_EQ(context.runLoop.eventHandlerCount(), 0);
  EXPECT_EQ(context.runLoop.timerCount(), 1);
  EXPECT_EQ(x.Children(host).size(), 0u);
}

TEST_F(EditorWindowTest, RefusesWhatItCannotEmbedIn)
{
  view = plugin->controller->createView("editor");
  view->setFrame(&frame);
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(host), "HWND"), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(host + 0x1000), kPlatformTypeX11EmbedWindowID), kResultFalse)
    << "a window that does not exist";
  EXPECT_EQ(context.runLoop.eventHandlerCount(), 0);
  EXPECT_EQ(view->removed(), kResultFalse) << "nothing attached";

  view->setFrame(nullptr);
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(host), kPlatformTypeX11EmbedWindowID), kResultOk)
    << "the host context's run loop serves as well";
  EXPECT_EQ(view->removed(), kResultOk);
  context.offersRunLoop = false;
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(host), kPlatformTypeX11EmbedWindowID), kResultFalse)
    << "without a run loop nothing would ever tick it";
  EXPECT_EQ(x.Children(host).size(), 0u);
}

TEST_F(EditorWindowTest, APersonUsesTheEditor)
{
  ASSERT_EQ(Open(), kResultOk);
  handler.takeEdits();

  // Drag the L-Width handle a quarter of its travel to the right: from 100 % to 150 %.
  Drag(490, 275, 546, 280, 4);
  EXPECT_DOUBLE_EQ(plugin->controller->getParamNormalized(kLWidth), 0.75);
  auto edits = EditsOf(kLWidth);
  ASSERT_GE(edits.size(), 4u);
  EXPECT_EQ(edits.front().call, ComponentHandler::Call::kBegin);
  EXPECT_EQ(edits.back().call, ComponentHandler::Call::kEnd);
  EXPECT_DOUBLE_EQ(edits[edits.size() - 2].value, 0.75);

  Click(300, 414); // "1-Band"
  EXPECT_EQ(plugin->controller->getParamNormalized(kBands), 1.);
  edits = EditsOf(kBands);
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(edits[1].call, ComponentHandler::Call::kPerform);
  EXPECT_EQ(edits[1].value, 1.);

  // Double-click L-Trim, type a value, Return. The field has the keyboard while it is open.
  Click(782, 280);
  Click(782, 280);
  EXPECT_EQ(Focus(), PluginWindow());
  Type({"minus", "1", "period", "5", "Return"});
  EXPECT_EQ(plugin->display(kLTrim), "-1.5 dB");
  EXPECT_EQ(Focus(), host) << "the keyboard goes back to the host";
  EXPECT_DOUBLE_EQ(LastPerformed(kLTrim), plugin->controller->getParamNormalized(kLTrim));

  // Alt-click resets it.
  x.KeyDown("Alt_L");
  Click(782, 280);
  x.KeyUp("Alt_L");
  Settle();
  EXPECT_EQ(plugin->display(kLTrim), "0.0 dB");
  EXPECT_DOUBLE_EQ(LastPerformed(kLTrim), 0.5);

  // Escape, or a click beside the field, leaves the value as it was.
  for (bool escape : {true, false})
  {
    Click(749, 406);
    Click(749, 406);
    Type({"4"});
    if (escape)
      Type({"Escape"});
    else
      Click(450, 20);
    Type({"Return"});
    EXPECT_EQ(plugin->display(kIOTrim), "0.0 dB") << (escape ? "Escape" : "a click beside");
  }

  // A wheel step up on L-Release; a right click asks the host, and changes nothing here.
  const double release = plugin->controller->getParamNormalized(kLRelease);
  MoveTo(699, 279);
  x.Press(4);
  x.Release(4);
  Settle();
  EXPECT_NEAR(plugin->controller->getParamNormalized(kLRelease), release + 0.01, 1e-9);
  handler.takeEdits();
  Click(699, 279, 3);
  EXPECT_TRUE(handler.takeEdits().empty());

  EXPECT_EQ(WindowDiffersFromReference(1.f), 0);
  Screenshot("editor-window.png");
}

TEST_F(EditorWindowTest, CornerResizerAsksTheHostAndReopeningKeepsSizeAndScale)
{
  ASSERT_EQ(Open(), kResultOk);
  struct Case
  {
    float toX, toY, scale;
    int w, h;
  };
  const Case cases[] = {
    {1100.f, 522.f, 1.2f, 1057, 528},
    {5000.f, 5000.f, 1.5f, 1321, 660},
    {20.f, 20.f, 0.67f, 590, 294},
  };
  for (const Case& c : cases)
  {
    MoveTo(876, 435);
    x.Press();
    x.MoveTo(PluginWindow(), static_cast<int>(c.toX * mScale), static_cast<int>(c.toY * mScale));
    Settle();
    x.Release();
    Settle();
    mScale = c.scale;
    ASSERT_FALSE(frame.resizeRequests.empty());
    EXPECT_EQ(frame.resizeRequests.back().getWidth(), c.w) << c.scale;
    EXPECT_EQ(frame.resizeRequests.back().getHeight(), c.h) << c.scale;
    EXPECT_EQ(Size().getWidth(), c.w);
    int w = 0, h = 0;
    x.Size(PluginWindow(), w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(WindowDiffersFromReference(c.scale), 0) << c.scale;
  }
  Screenshot("editor-window-0.67.png");

  Close();
  IPlugView* probe = plugin->controller->createView("editor");
  ViewRect closed;
  probe->getSize(&closed);
  probe->release();
  EXPECT_EQ(closed.getWidth(), 590) << "the size it will open with";
  ASSERT_EQ(Open(), kResultOk);
  EXPECT_EQ(Size().getWidth(), 590);
  EXPECT_EQ(Size().getHeight(), 294);
  EXPECT_EQ(WindowDiffersFromReference(0.67f), 0);

  // The host's size maps to the draw scale that fits it.
  ViewRect wanted{0, 0, 1000, 1000};
  EXPECT_EQ(view->checkSizeConstraint(&wanted), kResultTrue);
  EXPECT_EQ(wanted.getWidth(), 1000);
  EXPECT_EQ(wanted.getHeight(), 499);
  EXPECT_EQ(view->onSize(&wanted), kResultOk);
  EXPECT_EQ(Size().getWidth(), wanted.getWidth());
}

TEST_F(EditorWindowTest, OpeningAndClosingAHundredTimesLeavesNothingBehind)
{
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  ASSERT_EQ(Open(), kResultOk);
  Close();
  const auto descriptors = openDescriptors();
  for (int i = 0; i < 100; i++)
  {
    ASSERT_EQ(Open(), kResultOk);
    Close();
  }
  EXPECT_EQ(openDescriptors(), descriptors);
  EXPECT_EQ(x.Children(host).size(), 0u);
  EXPECT_EQ(context.runLoop.eventHandlerCount(), 0);
  EXPECT_EQ(context.runLoop.timerCount(), 1) << "the plug-in's own";
}

// A host that offers its run loop only on the frame: the plug-in's own tick thread, which runs
// while it is active, stands still while a view is open, whose timer ticks instead.
// A host that lets go of the plug-in before its view: the view keeps what it needs alive, still
// draws and takes events, and everything goes once the view is removed and released.
TEST_F(EditorWindowTest, HostReleasesThePlugInWhileAViewIsOpen)
{
  ASSERT_EQ(Open(), kResultOk);
  plugin.reset();
  Click(300, 414); // "1-Band": an edit with no host left to tell
  EXPECT_NE(PluginWindow(), 0u) << "the window stays until the view is removed";
  Close();
  Settle();
  EXPECT_EQ(PluginWindow(), 0u);
  EXPECT_EQ(context.runLoop.timerCount(), 0);
}

TEST_F(EditorWindowTest, OwnTickThreadStandsStillWhileAViewIsOpen)
{
  context.offersRunLoop = false;
  plugin = MakeStarted(44100., 256, kSample32);
  ASSERT_EQ(Open(), kResultOk);
  handler.takeEdits();

  Stereo<float> in(256), out(256);
  changes.add(kLMXovr, Normalized(*plugin, kLMXovr, 2000.));
  Process(*plugin, in, out, 256); // pushes MHXovr to 4000 Hz, for the host to hear at a tick
  plugin->stop(); // the own thread would tick once more here
  EXPECT_TRUE(EditsOf(kMHXovr).empty());
  context.runLoop.tick();
  EXPECT_EQ(EditsOf(kMHXovr).size(), 1u) << "the view's timer told the host";

  Close();
  plugin->start();
  changes.add(kLMXovr, Normalized(*plugin, kLMXovr, 3000.)); // pushes MHXovr to 6000 Hz
  Process(*plugin, in, out, 256);
  plugin->stop();
  EXPECT_FALSE(EditsOf(kMHXovr).empty()) << "the own thread ticks again";
}

} // namespace
} // namespace vst3test
