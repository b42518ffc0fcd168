#pragma once
// A host that loads the built Quenvara.so through its exports and drives its instances only through
// their effect records. The test's thread is the host's UI thread: it sends the idle calls.

#include "DirectQuenvara.h"
#include "vst2host/Host.h"
#include "vst2host/Instance.h"
#include "vst2host/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vst2test {

using formattest::DirectQuenvara;
using formattest::Stereo;
using vst2host::Host;
using vst2host::Instance;

/** A host call as the tests compare them: what it asked and about which parameter. */
struct Call
{
  VstInt32 opcode;
  VstInt32 index;
  float opt;
  bool operator==(const Call&) const = default;
};

inline void PrintTo(const Call& c, std::ostream* os)
{
  *os << "{" << c.opcode << ", " << c.index << ", " << c.opt << "}";
}

/** begin edit, automate, end edit: a change the host learns of as a gesture of its own. */
inline std::vector<Call> Gesture(int paramIdx, float normalized)
{
  return {{audioMasterBeginEdit, paramIdx, 0.f}, {audioMasterAutomate, paramIdx, normalized},
          {audioMasterEndEdit, paramIdx, 0.f}};
}

class Vst2Test : public ::testing::Test
{
protected:
  std::unique_ptr<Instance> MakePlugin() { return std::make_unique<Instance>(module.entry(), host); }

  std::unique_ptr<Instance> MakeStarted(float sampleRate, int blockSize)
  {
    auto plugin = MakePlugin();
    plugin->start(sampleRate, blockSize);
    return plugin;
  }

  /** The calls the host has had since the last take, without the threads they came on. */
  std::vector<Call> TakeCalls()
  {
    std::vector<Call> calls;
    for (const Host::Call& c : host.takeCalls())
      calls.push_back({c.opcode, c.index, c.opt});
    return calls;
  }

  /** The normalised value of a value in display units, as the plug-in converts it. */
  float Normalized(int paramIdx, double value) const
  {
    return static_cast<float>(reference.GetParam(paramIdx)->ToNormalized(value));
  }

  /** All of in into out in blocks of blockSize. */
  template <typename Sample>
  static void Process(Instance& plugin, Stereo<Sample>& in, Stereo<Sample>& out, int blockSize)
  {
    for (int done = 0; done < in.frames(); done += blockSize)
    {
      const int n = std::min(blockSize, in.frames() - done);
      Sample* inputs[2] = {in.at(0, done), in.at(1, done)};
      Sample* outputs[2] = {out.at(0, done), out.at(1, done)};
      plugin.process(inputs, outputs, n);
    }
  }

  /** The 24 normalised values the host reads. */
  static std::vector<float> Values(Instance& plugin)
  {
    std::vector<float> values;
    for (int i = 0; i < kNumParams; i++)
      values.push_back(plugin.getParameter(i));
    return values;
  }

  vst2host::Module module{QUENVARA_VST2_PLUGIN};
  Host host;
  DirectQuenvara reference;
};

} // namespace vst2test
