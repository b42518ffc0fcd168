// What the VST3 wrapper does with the framework's hooks, seen from inside a small plug-in.

#include "iplug/vst3/IPlugVST3.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr iplug::Config kConfig{.nParams = 2, .nPresets = 1, .channelIOStr = "2-2", .pluginName = "Two",
                                .productName = "Two", .mfrName = "Test", .bundleID = ""};

class TwoParams : public iplug::IPlugVST3
{
public:
  TwoParams() : IPlugVST3(iplug::InstanceInfo{}, kConfig)
  {
    GetParam(0)->InitDouble("Gain", 0., -6., 6., 0.1, "dB");
    GetParam(1)->InitEnum("Mode", 0, 2, "", 0, "", "A", "B");
    MakeDefaultPreset("Default", 1);
  }

  void OnParamChange(int paramIdx) override { changes.push_back(paramIdx); }
  void OnParamChangeUI(int paramIdx, iplug::EParamSource) override { changesUI.push_back(paramIdx); }

  std::vector<int> changes, changesUI;
};

// A host may save before its next block, or never process this instance: the value it set on the
// controller is the plug-in's at once.
TEST(IPlugVST3, ControllerSideValueIsThePluginsAtOnce)
{
  TwoParams plug;
  ASSERT_EQ(plug.initialize(nullptr), Steinberg::kResultOk);
  EXPECT_EQ(plug.changes, (std::vector<int>{0, 1})) << "the parameter pass";
  plug.changes.clear();
  plug.changesUI.clear();

  EXPECT_EQ(plug.setParamNormalized(0, 0.75), Steinberg::kResultOk);
  EXPECT_EQ(plug.changes, std::vector<int>{0});
  EXPECT_EQ(plug.changesUI, std::vector<int>{0});
  EXPECT_DOUBLE_EQ(plug.GetParam(0)->Value(), 3.);
  EXPECT_EQ(plug.getParamNormalized(0), 0.75);
  plug.terminate();
}

} // namespace
