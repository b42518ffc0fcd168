#pragma once
// A host on the test's thread (which is therefore the plug-in's UI thread) that loads the built
// Quenvara.vst3 through its exports and speaks only VST3 to it.

#include "DirectQuenvara.h"
#include "vst3host/MemoryStream.h"
#include "vst3host/Module.h"
#include "vst3host/PluginInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace vst3test {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr ParamID kBypassParam = 0x62706173; // 'bpas'
constexpr ParamID kPresetParam = 0x70727374; // 'prst'
constexpr int kStateSize = kNumParams * 8 + 4;

using formattest::DirectQuenvara;
using formattest::Stereo;

class Vst3Test : public ::testing::Test
{
protected:
  std::unique_ptr<vst3host::PluginInstance> MakePlugin()
  {
    return std::make_unique<vst3host::PluginInstance>(module.factory(), classInfo.cid, context, handler);
  }

  /** A plug-in set up and started as a host does before its first block. */
  std::unique_ptr<vst3host::PluginInstance> MakeStarted(double sampleRate, int maxBlockSize, int32 sampleSize)
  {
    auto plugin = MakePlugin();
    plugin->setup(sampleRate, maxBlockSize, sampleSize);
    plugin->start();
    return plugin;
  }

  /** Processes all of in into out in blocks of blockSize; changes go with the first block. */
  template <typename Sample>
  void Process(vst3host::PluginInstance& plugin, Stereo<Sample>& in, Stereo<Sample>& out, int blockSize)
  {
    for (int done = 0; done < in.frames(); done += blockSize)
    {
      const int n = std::min(blockSize, in.frames() - done);
      Sample* inputs[2] = {in.at(0, done), in.at(1, done)};
      Sample* outputs[2] = {out.at(0, done), out.at(1, done)};
      plugin.process(inputs, outputs, n, &changes);
    }
  }

  template <typename Sample>
  static void Process(DirectQuenvara& engine, Stereo<Sample>& in, Stereo<Sample>& out, int blockSize)
  {
    engine.Process(in, out, blockSize);
  }

  /** The normalised value of a value in display units, as the plug-in converts it. */
  ParamValue Normalized(vst3host::PluginInstance& plugin, ParamID id, double plain)
  {
    return plugin.controller->plainParamToNormalized(id, plain);
  }

  std::vector<char> State(vst3host::PluginInstance& plugin)
  {
    vst3host::MemoryStream stream;
    EXPECT_EQ(plugin.component->getState(&stream), kResultOk);
    return stream.bytes();
  }

  static std::vector<double> ValuesIn(const std::vector<char>& state)
  {
    std::vector<double> values(kNumParams);
    std::memcpy(values.data(), state.data(), sizeof(double) * kNumParams);
    return values;
  }

  vst3host::Module module{QUENVARA_VST3_BUNDLE};
  PClassInfo classInfo = module.audioModuleClass();
  vst3host::HostContext context;
  vst3host::ComponentHandler handler;
  vst3host::ParameterChanges changes;
};

} // namespace vst3test
