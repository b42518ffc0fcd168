// The wrapper's side of the editor, on Quenvara built into the test and driven through its record:
// the rectangle, the first idle tick, and edits made in the editor reaching the host.

#include "Vst2Fixture.h"

#include "iplug/igraphics/IGraphics.h"

#include <array>

namespace vst2test {
namespace {

/** Counts the values that reach the editor side, by parameter. */
class EditorSideQuenvara : public Quenvara
{
public:
  explicit EditorSideQuenvara(audioMasterCallback hostCallback) : Quenvara(iplug::InstanceInfo{hostCallback}) {}

  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override
  {
    if (source == iplug::kDelegate)
      mToEditor[paramIdx]++;
    Quenvara::OnParamChangeUI(paramIdx, source);
  }

  std::array<int, kNumParams> mToEditor{};
};

class EditorTest : public Vst2Test
{
protected:
  EditorTest()
  : plug(new EditorSideQuenvara(Host::callback))
  , effect(&plug->GetAEffect())
  {
    effect->resvd1 = reinterpret_cast<VstIntPtr>(&host);
    Dispatch(effOpen);
    TakeCalls();
  }
  ~EditorTest() override { Dispatch(effClose); }

  VstIntPtr Dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr)
  {
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.f);
  }

  /** The rectangle's width and height. */
  std::pair<int, int> RectSize()
  {
    ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(effEditGetRect, 0, 0, &rect), 1);
    if (!rect)
      return {0, 0};
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    return {rect->right - rect->left, rect->bottom - rect->top};
  }

  EditorSideQuenvara* plug;
  AEffect* effect;
};

TEST_F(EditorTest, RectangleIsTheEditorsCurrentSize)
{
  EXPECT_EQ(RectSize(), std::make_pair(881, 440)) << "before the editor has opened";
  plug->OpenWindow(nullptr);
  EXPECT_EQ(RectSize(), std::make_pair(881, 440));
  plug->GetUI()->Resize(881, 440, 1.5f);
  EXPECT_EQ(RectSize(), std::make_pair(1321, 660));
  plug->CloseWindow();
  EXPECT_EQ(RectSize(), std::make_pair(1321, 660)) << "closed, it keeps the size it will open with";
}

TEST_F(EditorTest, FirstIdleTickSendsEveryValueToTheEditorOnce)
{
  plug->mToEditor = {};
  Dispatch(effEditIdle);
  std::array<int, kNumParams> once;
  once.fill(1);
  EXPECT_EQ(plug->mToEditor, once);
  Dispatch(effEditIdle);
  EXPECT_EQ(plug->mToEditor, once) << "never again";
  EXPECT_TRUE(TakeCalls().empty()) << "the host is told nothing";
}

// An edit of the low/mid crossover in the editor comes with the editor's gesture; the mid/high
// crossover it pushes is an edit of its own.
TEST_F(EditorTest, EditorEditsReachTheHostAsGestures)
{
  plug->BeginInformHostOfParamChangeFromUI(kLMXovr);
  plug->SendParameterValueFromUI(kLMXovr, Normalized(kLMXovr, 2000.));
  plug->EndInformHostOfParamChangeFromUI(kLMXovr);

  std::vector<Call> expected = {{audioMasterBeginEdit, kLMXovr, 0.f}, {audioMasterAutomate, kLMXovr, Normalized(kLMXovr, 2000.)}};
  for (const Call& call : Gesture(kMHXovr, Normalized(kMHXovr, 4000.)))
    expected.push_back(call);
  expected.push_back({audioMasterEndEdit, kLMXovr, 0.f});
  EXPECT_EQ(TakeCalls(), expected);
}

} // namespace
} // namespace vst2test
