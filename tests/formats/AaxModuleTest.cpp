// The built AAX module through its exports, as an AAX host uses it: registration, the host's view
// of the parameters, processing compared with the engine, the master bypass, the chunk, edits made
// on the plug-in's side and the editor object.

#include "AaxFixture.h"

#include <cstring>

namespace aaxtest {
namespace {

using Request = aaxhost::Controller::Request;
using Strings = std::vector<std::string>;

// One effect is registered, with these names, category, manufacturer and package version, and one
// stereo-in, stereo-out component. Nothing may be reported or traced through the host services.
TEST_F(AaxTest, RegistersOneStereoEffect)
{
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->names, (Strings{"Quenvara", "Quenva"}));
  EXPECT_EQ(collection.packageNames, (Strings{"Quenvara", "Quenva"}));
  EXPECT_EQ(effect->categories, std::vector<uint32_t>{AAX_ePlugInCategory_SoundField});
  EXPECT_EQ(collection.manufacturerName, "Hlvs");
  EXPECT_EQ(collection.packageVersion, 0x00010002u);
  ASSERT_EQ(effect->components.size(), 1u);
  EXPECT_EQ(effect->components[0].mSetupInfo.mInputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(effect->components[0].mSetupInfo.mOutputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_TRUE(services.reports.empty());
  EXPECT_TRUE(services.traces.empty());
}

TEST_F(AaxTest, AFailedRegistrationIsTracedThroughTheHostsServices)
{
  aaxhost::RecordingCollection failing;
  // With AddComponent refused, the error comes back and no effect is recorded under kEffectID; the
  // failure shows as two reports and one trace.
  failing.failures = {{"AddComponent", AAX_ERROR_UNIMPLEMENTED}};
  EXPECT_EQ(module.Register(&failing), AAX_ERROR_UNIMPLEMENTED);
  EXPECT_EQ(failing.Effect(kEffectID), nullptr);
  EXPECT_EQ(services.reports.size(), 2u);
  EXPECT_EQ(services.traces.size(), 1u);
}

TEST_F(AaxTest, HostSeesTheParametersAndTheMasterBypass)
{
  auto instance = MakeInstance();
  DirectQuenvara engine;
  int32_t count = 0;
  ASSERT_EQ(instance->parameters().GetNumberOfParameters(&count), AAX_SUCCESS);
  // One more than the plug-in's parameters: the master bypass, which comes last.
  ASSERT_EQ(count, kNumParams + 1);
  for (int i = 0; i < count; i++)
  {
    char id[32], name[64];
    bool automatable = false;
    ASSERT_EQ(instance->parameters().GetParameterIDFromIndex(i, id, sizeof id), AAX_SUCCESS);
    ASSERT_EQ(instance->parameters().GetParameterName(id, name, sizeof name), AAX_SUCCESS);
    ASSERT_EQ(instance->parameters().GetParameterIsAutomatable(id, &automatable), AAX_SUCCESS);
    if (i == kNumParams)
    {
      EXPECT_STREQ(id, cDefaultMasterBypassID);
      EXPECT_TRUE(automatable);
      continue;
    }
    EXPECT_EQ(id, ID(i));
    EXPECT_STREQ(name, engine.GetParam(i)->GetName());
    // Of the plug-in's parameters, only kBands and kBandLink are not automatable. The IDs are the
    // index plus one, and the starting values equal the engine's defaults.
    EXPECT_EQ(automatable, i != kBands && i != kBandLink) << name;
    EXPECT_DOUBLE_EQ(instance->Value(id), engine.GetParam(i)->GetNormalized()) << name;
  }
}

// The same settings, given as normalised host values to the module and directly to the engine at
// the same rate and block size, must give identical output; the output differing from the input
// rules out a pass-through.
TEST_F(AaxTest, ProcessesAsTheEngineDoes)
{
  constexpr int kBlockSize = 256;
  const std::pair<int, double> settings[] = {{kBands, 1.}, {kLWidth, 170.}, {kHWidth, 40.}, {kBMono, 150.},
                                             {kIOTrim, -2.}};
  // The rate is set before the instance is made, so the instance initialises at 48000 Hz.
  controller.sampleRate = 48000.f;
  auto instance = MakeInstance();
  DirectQuenvara engine;
  engine.Setup(48000., kBlockSize);
  for (auto [paramIdx, value] : settings)
  {
    const double normalized = engine.GetParam(paramIdx)->ToNormalized(value);
    EXPECT_EQ(instance->parameters().UpdateParameterNormalizedValue(ID(paramIdx).c_str(), normalized), AAX_SUCCESS);
    engine.SetFromHost(paramIdx, normalized);
  }

  Stereo<float> in(6000, 48000.), out(6000), expected(6000);
  // 6000 frames is not a multiple of 256: Render makes 23 full blocks and a last one of 112
  // frames.
  Render(*instance, in, out, kBlockSize);
  engine.Process(in, expected, kBlockSize);
  EXPECT_TRUE(out == expected);
  EXPECT_FALSE(out == in);
}

// With the master bypass on, the output equals the input even though a width is set to its
// maximum; with the bypass off again, the output changes.
TEST_F(AaxTest, MasterBypassPassesTheInputUntouched)
{
  auto instance = MakeInstance();
  instance->parameters().UpdateParameterNormalizedValue(ID(kLWidth).c_str(), 1.);
  ASSERT_EQ(instance->parameters().UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.), AAX_SUCCESS);
  Stereo<float> in(2000), out(2000);
  Render(*instance, in, out, 500);
  EXPECT_TRUE(out == in);
  EXPECT_EQ(instance->Value(cDefaultMasterBypassID), 1.);

  ASSERT_EQ(instance->parameters().UpdateParameterNormalizedValue(cDefaultMasterBypassID, 0.), AAX_SUCCESS);
  Render(*instance, in, out, 500);
  EXPECT_FALSE(out == in);
}

// The chunk holds kNumParams doubles in display units, kChunkSize bytes in all. With these
// settings the test expects 160 for the width, 2 for the band count and −2 for the trim.
TEST_F(AaxTest, ChunkCarriesTheValuesToAnotherInstance)
{
  auto first = MakeInstance();
  first->parameters().UpdateParameterNormalizedValue(ID(kLWidth).c_str(), 0.8);
  first->parameters().UpdateParameterNormalizedValue(ID(kBands).c_str(), 1.);
  first->parameters().UpdateParameterNormalizedValue(ID(kIOTrim).c_str(), 0.3);
  EXPECT_EQ(first->ChunkID(), static_cast<AAX_CTypeID>(quenvara::FourChars("qnV7")));
  const std::vector<char> chunk = first->Chunk();
  ASSERT_EQ(chunk.size(), static_cast<size_t>(kChunkSize));
  double values[kNumParams];
  std::memcpy(values, chunk.data(), sizeof values);
  EXPECT_EQ(values[kLWidth], 160.);
  EXPECT_EQ(values[kBands], 2.);
  EXPECT_DOUBLE_EQ(values[kIOTrim], -2.);

  auto second = MakeInstance();
  // A chunk one byte short is refused, and the second instance keeps its default normalised value
  // of 0.5.
  EXPECT_EQ(second->SetChunk(std::vector<char>(chunk.begin(), chunk.end() - 1)), AAX_ERROR_INCORRECT_CHUNK_SIZE);
  EXPECT_EQ(second->Value(ID(kLWidth).c_str()), 0.5) << "a refused chunk changes nothing";
  EXPECT_EQ(second->SetChunk(chunk), AAX_SUCCESS);
  // Once accepted, the chunk reads back unchanged and every host value matches the first instance.
  EXPECT_EQ(second->Chunk(), chunk);
  for (int i = 0; i < kNumParams; i++)
    EXPECT_EQ(second->Value(ID(i).c_str()), first->Value(ID(i).c_str())) << i;
}

TEST_F(AaxTest, APushCausedByAHostValueIsPostedToTheHost)
{
  auto instance = MakeInstance();
  DirectQuenvara engine;
  // Three bands keep their crossovers an octave apart: the low one at 2 kHz moves the high one.
  const double lm = engine.GetParam(kLMXovr)->ToNormalized(2000.);
  ASSERT_EQ(instance->parameters().UpdateParameterNormalizedValue(ID(kLMXovr).c_str(), lm), AAX_SUCCESS);
  // The push must end with a kSetValue request for kMHXovr whose value equals what the instance
  // now reports. That value must be at least an octave above 2 kHz, less a 1 Hz margin.
  const std::vector<Request> requests = controller.TakeRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().kind, Request::kSetValue);
  EXPECT_EQ(requests.back().paramID, ID(kMHXovr));
  EXPECT_EQ(requests.back().value, instance->Value(ID(kMHXovr).c_str()));
  EXPECT_GE(engine.GetParam(kMHXovr)->FromNormalized(requests.back().value), 4000. - 1.);
}

// A non-null container opens the editor and null closes it; the view size is fixed, and ticks are
// accepted while the editor is open.
TEST_F(AaxTest, EditorObjectOpensAndClosesTheEditor)
{
  auto instance = MakeInstance();
  AAX_IEffectGUI* gui = instance->gui();
  ASSERT_NE(gui, nullptr);
  int parent = 0;
  AAX_Point size;
  EXPECT_EQ(gui->SetViewContainer(&parent), AAX_SUCCESS);
  EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 881.f);
  EXPECT_EQ(size.vert, 440.f);
  EXPECT_EQ(instance->parameters().TimerWakeup(), AAX_SUCCESS);
  EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
}

// With no objects alive the module may unload; while an instance and its editor object exist it
// answers 1; once the instance is destroyed it may unload again.
TEST_F(AaxTest, ModuleCanUnloadOnlyWhenItsObjectsAreGone)
{
  auto canUnloadNow = reinterpret_cast<decltype(&ACFCanUnloadNow)>(module.symbol("ACFCanUnloadNow"));
  ASSERT_NE(canUnloadNow, nullptr);
  EXPECT_EQ(canUnloadNow(), AAX_SUCCESS);
  auto instance = MakeInstance();
  ASSERT_NE(instance->gui(), nullptr);
  EXPECT_EQ(canUnloadNow(), 1);
  instance.reset();
  EXPECT_EQ(canUnloadNow(), AAX_SUCCESS);
}

} // namespace
} // namespace aaxtest
