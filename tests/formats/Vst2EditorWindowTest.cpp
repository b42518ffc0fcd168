// The editor opcodes of the built VST2 plug-in with a host window to open in, on a virtual X server
// of the test's own: one editor at a time, in the host's window; the idle calls draw it; the
// plug-in's own tick thread stands still while it is open; closing it, or the plug-in, takes the
// window away.

#include "Vst2Fixture.h"
#include "VirtualDisplay.h"

namespace vst2test {
namespace {

class EditorWindowTest : public Vst2Test
{
protected:
  void* Parent() const { return reinterpret_cast<void*>(host); }
  VstIntPtr Open(Instance& plugin) { return plugin.dispatch(effEditOpen, 0, 0, Parent()); }
  Window PluginWindow() const { return x.FirstChild(host); }

  xtest::VirtualDisplay x;
  Window host = x.CreateTopLevel(1000, 500);
};

TEST_F(EditorWindowTest, OpensOneEditorInTheHostsWindow)
{
  auto plugin = MakePlugin();
  EXPECT_EQ(plugin->dispatch(effEditOpen), 0) << "no parent";
  EXPECT_EQ(plugin->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(host + 0x1000)), 0)
    << "a window that does not exist";
  EXPECT_EQ(plugin->dispatch(effEditClose), 0) << "nothing open";
  ASSERT_EQ(Open(*plugin), 1);
  EXPECT_EQ(Open(*plugin), 0) << "one editor at a time";
  ASSERT_EQ(x.Children(host).size(), 1u);
  int w = 0, h = 0;
  x.Size(PluginWindow(), w, h);
  EXPECT_EQ(w, 881);
  EXPECT_EQ(h, 440);

  plugin->idle();
  cairo_surface_t* shown = x.Capture(PluginWindow());
  cairo_surface_flush(shown);
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shown));
  EXPECT_NE(pixels[0] & 0xFFFFFF, pixels[cairo_image_surface_get_stride(shown) / 4 * 200 + 450] & 0xFFFFFF)
    << "the idle call has drawn the editor";
  cairo_surface_destroy(shown);

  EXPECT_EQ(plugin->dispatch(effEditClose), 1);
  EXPECT_TRUE(x.Children(host).empty());
  EXPECT_EQ(plugin->dispatch(effEditClose), 0);

  ASSERT_EQ(Open(*plugin), 1) << "opens again";
  plugin->close();
  EXPECT_TRUE(x.Children(host).empty()) << "closing the plug-in closes its editor";
}

// A push made on the audio thread waits for a tick to reach the host. While an editor is open the
// own thread's ticks, the last one at switching off included, leave it to the idle calls.
TEST_F(EditorWindowTest, OwnTickThreadStandsStillWhileTheEditorIsOpen)
{
  auto plugin = MakeStarted(44100.f, 256);
  ASSERT_EQ(Open(*plugin), 1);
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
