#pragma once
// A host on the test's thread (its main thread, and so the plug-in's UI thread) that loads the
// built Quenvara.aaxplugin through its exports, registers it into a recording collection and makes
// instances of the effect through the procedures it registered.

#include "DirectQuenvara.h"
#include "aaxhost/HostServices.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace aaxtest {

using formattest::DirectQuenvara;
using formattest::Stereo;

constexpr const char* kEffectID = "com.Halvestra.aax.Quenvara";
constexpr int kChunkSize = kNumParams * 8;

/** The host's ID of a plug-in parameter. */
inline std::string ID(int paramIdx)
{
  return std::to_string(paramIdx + 1);
}

class AaxTest : public ::testing::Test
{
protected:
  AaxTest()
  {
    EXPECT_EQ(module.Register(&collection), AAX_SUCCESS);
    effect = collection.Effect(kEffectID);
  }

  /** An instance made and initialised as a host does before its first block. */
  std::unique_ptr<aaxhost::Instance> MakeInstance()
  {
    auto instance = std::make_unique<aaxhost::Instance>(*effect, controller);
    EXPECT_EQ(instance->Initialize(), AAX_SUCCESS);
    return instance;
  }

  /** Renders all of in into out in blocks of blockSize. */
  static void Render(aaxhost::Instance& instance, Stereo<float>& in, Stereo<float>& out, int blockSize)
  {
    for (int done = 0; done < in.frames(); done += blockSize)
    {
      float* inputs[2] = {in.at(0, done), in.at(1, done)};
      float* outputs[2] = {out.at(0, done), out.at(1, done)};
      instance.Render(inputs, outputs, std::min(blockSize, in.frames() - done));
    }
  }

  aaxhost::RecordingHostServices services;
  aaxhost::Module module{QUENVARA_AAX_BUNDLE, &services};
  aaxhost::RecordingCollection collection;
  const aaxhost::RecordingDescriptor* effect = nullptr;
  aaxhost::Controller controller;
};

} // namespace aaxtest
