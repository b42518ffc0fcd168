// What the AAX wrapper does with the framework's hooks, seen from inside a small plug-in that the
// effect-parameters procedure makes, driven as an AAX host drives it.

#include "aaxhost/Controller.h"
#include "iplug/IPlug_include_in_plug_hdr.h"
#include "iplug/aax/AAX_CEffectGUI_IPLUG.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Two parameters, one preset and stereo in and out. The chunk tests expect the wrapper to report
// its single chunk under the same value as uniqueID.
constexpr iplug::Config kConfig{.nParams = 2, .nPresets = 1, .channelIOStr = "2-2", .pluginName = "Two",
                                .productName = "Two", .mfrName = "Test", .uniqueID = 0x54776f32, // 'Two2'
                                .bundleID = ""};
constexpr AAX_CTypeID kChunkID = 0x54776f32;
// One double per parameter, 2 × 8 bytes, held as plain values rather than normalized ones.
constexpr int kChunkSize = 16;

// Records each hook the wrapper calls, so that the tests can check which hooks ran, in what order
// and how often.
class TwoParams : public iplug::IPlugAAX
{
public:
  TwoParams() : IPlugAAX(iplug::InstanceInfo{}, kConfig)
  {
    // A range of 12 dB, so normalized 0.75 gives -6 + 0.75 × 12 = 3 dB and 0.25 gives -3 dB.
    GetParam(0)->InitDouble("Gain", 0., -6., 6., 0.1, "dB");
    // The flag that makes the host see Mode as not automatable.
    GetParam(1)->InitEnum("Mode", 0, 2, "", iplug::IParam::kFlagCannotAutomate, "", "A", "B");
    MakeDefaultPreset("Default", 1);
  }

  void OnParamChange(int paramIdx) override { changes.push_back(paramIdx); }
  void OnReset() override { resets.push_back(GetSampleRate()); }
  void OnActivate(bool) override { activations++; }
  // Negating each sample makes processed output easy to tell apart from the plain copy that the
  // master bypass makes.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    blocks.push_back(nFrames);
    for (int c = 0; c < 2; c++)
      for (int i = 0; i < nFrames; i++)
        outputs[c][i] = -inputs[c][i];
  }

  std::vector<int> changes, blocks;
  std::vector<double> resets;
  int activations = 0;
};

// Set by MakePlug. The tests read each instance through this pointer after Create, so they rely on
// Create going through MakePlug, and the pointer always refers to the most recent instance.
TwoParams* gLastMade = nullptr;

class AAXWrapper : public ::testing::Test
{
protected:
  /** Made through the effect-parameters procedure, as a host makes it, and initialised. */
  TwoParams& Make()
  {
    // Replacing the previous effect, so only one instance made by Make is live at a time.
    mEffect.reset(iplug::AAX_CIPlugParameters::Create());
    EXPECT_EQ(mEffect->Initialize(&controller), AAX_SUCCESS);
    return *gLastMade;
  }
  AAX_IEffectParameters& Effect() { return *mEffect; }

  // Copies the values so that the chunk points at storage of its own. The size is in bytes, so
  // {4.5, 0.} gives 16, exactly kChunkSize.
  AAX_Result SetChunk(const std::vector<double>& values, AAX_CTypeID id = kChunkID)
  {
    std::vector<double> bytes = values;
    AAX_SPlugInChunk chunk;
    chunk.fSize = static_cast<int32_t>(bytes.size() * sizeof(double));
    chunk.fData = bytes.data();
    return mEffect->SetChunk(id, &chunk);
  }

  aaxhost::Controller controller;

private:
  std::unique_ptr<AAX_IEffectParameters> mEffect;
};

using Request = aaxhost::Controller::Request;

// The only hook expected is one OnReset at the rate the controller reports. No OnParamChange pass
// runs, not even at a timer wakeup.
TEST_F(AAXWrapper, NoParameterPassOneResetAtTheHostsRateNoActivation)
{
  controller.sampleRate = 96000.f;
  TwoParams& plug = Make();
  EXPECT_TRUE(plug.changes.empty()) << "no pass after construction or initialisation";
  EXPECT_EQ(plug.resets, std::vector<double>{96000.});
  EXPECT_EQ(plug.activations, 0);
  Effect().TimerWakeup();
  EXPECT_TRUE(plug.changes.empty());
}

TEST_F(AAXWrapper, InitialisationWithoutAUsableRateResetsNothing)
{
  struct Case
  {
    const char* name;
    bool withController;
    AAX_Result rateResult;
    float rate;
    AAX_Result expected;
  };
  const Case cases[] = {
    {"no controller", false, AAX_SUCCESS, 44100.f, AAX_ERROR_NULL_OBJECT},
    {"rate refused", true, AAX_ERROR_UNIMPLEMENTED, 44100.f, AAX_ERROR_UNIMPLEMENTED},
    {"zero rate", true, AAX_SUCCESS, 0.f, AAX_ERROR_INVALID_ARGUMENT},
    {"NaN rate", true, AAX_SUCCESS, std::numeric_limits<float>::quiet_NaN(), AAX_ERROR_INVALID_ARGUMENT},
    {"rate zero in single precision", true, AAX_SUCCESS, 1e-40f, AAX_ERROR_INVALID_ARGUMENT},
    {"rate 10 Hz", true, AAX_SUCCESS, 10.f, AAX_ERROR_INVALID_ARGUMENT},
    {"rate 1e30 Hz", true, AAX_SUCCESS, 1e30f, AAX_ERROR_INVALID_ARGUMENT},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A fresh effect for each case, so each case's instance starts with no resets recorded.
    controller.sampleRateResult = c.rateResult;
    controller.sampleRate = c.rate;
    std::unique_ptr<AAX_IEffectParameters> effect(iplug::AAX_CIPlugParameters::Create());
    // A missing controller gives a null-object error, and an error from the controller when asked
    // for the rate is passed through unchanged. Rates the controller does deliver but the plug-in
    // cannot use are invalid arguments.
    EXPECT_EQ(effect->Initialize(c.withController ? &controller : nullptr), c.expected);
    EXPECT_TRUE(gLastMade->resets.empty());
  }
}

TEST_F(AAXWrapper, AHostValueReachesOnParamChangeOfThatParameterOnly)
{
  TwoParams& plug = Make();
  // Parameter IDs are the parameter's index plus one, written as decimal text, so "1" is Gain, and
  // 0.75 becomes 3 dB.
  EXPECT_EQ(Effect().UpdateParameterNormalizedValue("1", 0.75), AAX_SUCCESS);
  EXPECT_EQ(plug.changes, std::vector<int>{0});
  EXPECT_DOUBLE_EQ(plug.GetParam(0)->Value(), 3.);
  double value = 0.;
  EXPECT_EQ(Effect().GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
  EXPECT_DOUBLE_EQ(value, 0.75);
  EXPECT_TRUE(controller.TakeRequests().empty()) << "the host's own value is not posted back";
}

TEST_F(AAXWrapper, BadHostValuesAndIDsChangeNothing)
{
  TwoParams& plug = Make();
  struct Case
  {
    AAX_CParamID id;
    double value;
    AAX_Result expected;
  };
  // Values must be finite and within 0 to 1, and this holds for the master bypass too. IDs must
  // match exactly: no zero, no leading zero, no padding, no sign, no out-of-range number, and
  // neither the empty string nor null.
  const Case cases[] = {
    {"1", std::nan(""), AAX_ERROR_INVALID_ARGUMENT},
    {"1", std::numeric_limits<double>::infinity(), AAX_ERROR_INVALID_ARGUMENT},
    {"1", -0.01, AAX_ERROR_INVALID_ARGUMENT},
    {"2", 1.01, AAX_ERROR_INVALID_ARGUMENT},
    {cDefaultMasterBypassID, 2., AAX_ERROR_INVALID_ARGUMENT},
    {"0", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"3", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"01", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"1 ", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"+1", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"99999999999", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {"", 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
    {nullptr, 0.5, AAX_ERROR_INVALID_PARAMETER_ID},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << (c.id ? c.id : "null") << " = " << c.value);
    EXPECT_EQ(Effect().UpdateParameterNormalizedValue(c.id, c.value), c.expected);
  }
  EXPECT_TRUE(plug.changes.empty());
  EXPECT_EQ(plug.GetParam(0)->Value(), 0.);
  EXPECT_EQ(plug.GetParam(1)->Value(), 0.);
  double bypass = -1.;
  EXPECT_EQ(Effect().GetParameterNormalizedValue(cDefaultMasterBypassID, &bypass), AAX_SUCCESS);
  EXPECT_EQ(bypass, 0.);
}

TEST_F(AAXWrapper, HostSeesTheParametersThenTheMasterBypass)
{
  Make();
  int32_t count = 0;
  EXPECT_EQ(Effect().GetNumberOfParameters(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 3);
  const char* ids[] = {"1", "2", cDefaultMasterBypassID};
  const char* names[] = {"Gain", "Mode", "Master Bypass"};
  const bool automatable[] = {true, false, true};
  for (int i = 0; i < count; i++)
  {
    char id[32] = {}, name[32] = {};
    // Starting from the opposite of the expected value, so a call that returns success without
    // writing its answer fails the check.
    bool canAutomate = !automatable[i];
    EXPECT_EQ(Effect().GetParameterIDFromIndex(i, id, sizeof id), AAX_SUCCESS);
    EXPECT_STREQ(id, ids[i]);
    EXPECT_EQ(Effect().GetParameterName(id, name, sizeof name), AAX_SUCCESS);
    EXPECT_STREQ(name, names[i]);
    EXPECT_EQ(Effect().GetParameterIsAutomatable(id, &canAutomate), AAX_SUCCESS);
    EXPECT_EQ(canAutomate, automatable[i]) << id;
  }
  char id[32];
  EXPECT_EQ(Effect().GetParameterIDFromIndex(3, id, sizeof id), AAX_ERROR_INVALID_PARAMETER_INDEX);
  EXPECT_EQ(Effect().GetParameterIDFromIndex(-1, id, sizeof id), AAX_ERROR_INVALID_PARAMETER_INDEX);
  char shortBuffer[4];
  // An unknown ID is refused even when the buffer is too short to hold a name. For a known ID the
  // name is cut to 3 characters plus the terminator.
  EXPECT_EQ(Effect().GetParameterName("3", shortBuffer, sizeof shortBuffer), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(Effect().GetParameterName(cDefaultMasterBypassID, shortBuffer, sizeof shortBuffer), AAX_SUCCESS);
  EXPECT_STREQ(shortBuffer, "Mas") << "cut short to the buffer";
}

TEST_F(AAXWrapper, ChunkRoundTripRunsEveryParameterInOrder)
{
  TwoParams& plug = Make();
  int32_t nChunks = 0;
  AAX_CTypeID id = 0;
  uint32_t size = 0;
  EXPECT_EQ(Effect().GetNumberOfChunks(&nChunks), AAX_SUCCESS);
  EXPECT_EQ(nChunks, 1);
  EXPECT_EQ(Effect().GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
  EXPECT_EQ(id, kChunkID);
  EXPECT_EQ(Effect().GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
  EXPECT_EQ(Effect().GetChunkSize(kChunkID, &size), AAX_SUCCESS);
  EXPECT_EQ(size, static_cast<uint32_t>(kChunkSize));

  Effect().UpdateParameterNormalizedValue("1", 0.25);
  Effect().UpdateParameterNormalizedValue("2", 1.);
  // Three slots filled with 7, offered as 24 bytes, so that a write past the 16-byte chunk would
  // show in saved[2].
  double saved[3] = {7., 7., 7.};
  AAX_SPlugInChunk chunk;
  chunk.fSize = sizeof saved;
  chunk.fData = saved;
  EXPECT_EQ(Effect().GetChunk(kChunkID, &chunk), AAX_SUCCESS);
  EXPECT_EQ(chunk.fSize, kChunkSize);
  // The chunk holds plain values: normalized 0.25 of Gain is -3, and normalized 1 of Mode is item
  // 1.
  EXPECT_EQ(saved[0], -3.);
  EXPECT_EQ(saved[1], 1.);
  EXPECT_EQ(saved[2], 7.) << "nothing written past the chunk";

  plug.changes.clear();
  EXPECT_EQ(SetChunk({4.5, 0.}), AAX_SUCCESS);
  // Setting a chunk calls OnParamChange once for each parameter, in index order, whether or not
  // its value changed.
  EXPECT_EQ(plug.changes, (std::vector<int>{0, 1}));
  EXPECT_EQ(plug.GetParam(0)->Value(), 4.5);
  EXPECT_EQ(plug.GetParam(1)->Value(), 0.);
}

TEST_F(AAXWrapper, BadChunksAreRefusedAndChangeNothing)
{
  TwoParams& plug = Make();
  Effect().UpdateParameterNormalizedValue("1", 0.25);
  plug.changes.clear();
  // Gain was left at -3 before the loop, so each refused case must leave it there and record no
  // change.
  double values[3] = {1., 1., 1.};
  struct Case
  {
    const char* name;
    AAX_CTypeID id;
    int32_t size;
    void* data;
    AAX_Result expected;
  };
  const Case cases[] = {
    {"other ID", 0x6f746872, kChunkSize, values, AAX_ERROR_INVALID_CHUNK_ID},
    {"short", kChunkID, kChunkSize - 1, values, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"long", kChunkID, kChunkSize + 8, values, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"empty", kChunkID, 0, values, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"negative size", kChunkID, -16, values, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"no bytes", kChunkID, kChunkSize, nullptr, AAX_ERROR_NULL_OBJECT},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    AAX_SPlugInChunk chunk;
    chunk.fSize = c.size;
    chunk.fData = c.data;
    EXPECT_EQ(Effect().SetChunk(c.id, &chunk), c.expected);
  }
  // A null chunk pointer is refused in the same way as a chunk whose data is null.
  EXPECT_EQ(Effect().SetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
  EXPECT_TRUE(plug.changes.empty());
  EXPECT_EQ(plug.GetParam(0)->Value(), -3.);

  double small[1];
  AAX_SPlugInChunk tooSmall;
  tooSmall.fSize = sizeof small;
  tooSmall.fData = small;
  // Offering 8 bytes where 16 are needed is refused rather than partly filled.
  EXPECT_EQ(Effect().GetChunk(kChunkID, &tooSmall), AAX_ERROR_INCORRECT_CHUNK_SIZE);
  EXPECT_EQ(Effect().GetChunk(kChunkID, nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(AAXWrapper, NonFiniteChunkValuesLeaveTheirParametersAlone)
{
  TwoParams& plug = Make();
  Effect().UpdateParameterNormalizedValue("1", 0.25);
  // NaN leaves Gain at the -3 it held before.
  EXPECT_EQ(SetChunk({std::nan(""), 1.}), AAX_SUCCESS);
  EXPECT_EQ(plug.GetParam(0)->Value(), -3.);
  EXPECT_EQ(plug.GetParam(1)->Value(), 1.);
  // -1e300 is clamped to Gain's bottom, -6. Infinity is skipped, leaving Mode at the 1 set by the
  // previous chunk.
  EXPECT_EQ(SetChunk({-1e300, std::numeric_limits<double>::infinity()}), AAX_SUCCESS);
  EXPECT_EQ(plug.GetParam(0)->Value(), -6.) << "clamped to the range";
  EXPECT_EQ(plug.GetParam(1)->Value(), 1.);
}

TEST_F(AAXWrapper, MasterBypassCopiesInputsWithoutProcessBlock)
{
  TwoParams& plug = Make();
  float inL[3] = {0.5f, -0.25f, 1.f}, inR[3] = {0.1f, 0.2f, 0.3f}, outL[3] = {}, outR[3] = {};
  float* inputs[] = {inL, inR};
  float* outputs[] = {outL, outR};
  int32_t nFrames = 3;
  AAX_SIPlugRenderInfo info;
  info.mAudioInputs = inputs;
  info.mAudioOutputs = outputs;
  info.mNumSamples = &nFrames;
  info.mEffectParameters = &Effect();
  AAX_SIPlugRenderInfo* const instances[] = {&info};

  // Switching the master bypass on through its own ID makes the render copy the inputs to the
  // outputs without calling ProcessBlock.
  EXPECT_EQ(Effect().UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.), AAX_SUCCESS);
  AAX_CEffectParameters::StaticRenderAudio(instances, 1);
  EXPECT_TRUE(plug.blocks.empty());
  EXPECT_EQ(std::memcmp(outL, inL, sizeof inL), 0);
  EXPECT_EQ(std::memcmp(outR, inR, sizeof inR), 0);
  EXPECT_TRUE(plug.changes.empty()) << "the bypass is the wrapper's, not a plug-in parameter";

  EXPECT_EQ(Effect().UpdateParameterNormalizedValue(cDefaultMasterBypassID, 0.), AAX_SUCCESS);
  AAX_CEffectParameters::StaticRenderAudio(instances, 1);
  // Once the bypass is switched off, the next render calls ProcessBlock with the host's 3 frames
  // and negates the input: 0.5 becomes -0.5.
  EXPECT_EQ(plug.blocks, std::vector<int>{3});
  EXPECT_EQ(outL[0], -0.5f);
}

TEST_F(AAXWrapper, MissingChannelsAndEmptyBlocksAreSafe)
{
  TwoParams& plug = Make();
  float in[4] = {1.f, 1.f, 1.f, 1.f}, outL[4] = {9.f, 9.f, 9.f, 9.f}, outR[4] = {9.f, 9.f, 9.f, 9.f};
  float* inputs[] = {in, nullptr};
  float* outputs[] = {outL, outR};
  float* halfOutputs[] = {outL, nullptr};
  int32_t nFrames = 4, noFrames = 0, negative = -4;
  // Renders two instances, the second a null entry, which the render must step over.
  auto render = [&](float** ins, float** outs, int32_t* frames) {
    AAX_SIPlugRenderInfo info;
    info.mAudioInputs = ins;
    info.mAudioOutputs = outs;
    info.mNumSamples = frames;
    info.mEffectParameters = &Effect();
    AAX_SIPlugRenderInfo* const instances[] = {&info, nullptr};
    AAX_CEffectParameters::StaticRenderAudio(instances, 2);
  };

  render(inputs, outputs, &nFrames);
  // The left input is present, but one missing input channel still leaves both outputs silent
  // instead of processed.
  EXPECT_EQ(outL[3], 0.f) << "a missing input channel gives silence";
  EXPECT_EQ(outR[3], 0.f);
  // Set back to 9 so that the next render has to write this sample for the check to pass.
  outL[0] = 9.f;
  render(nullptr, halfOutputs, &nFrames);
  EXPECT_EQ(outL[0], 0.f) << "a missing output channel gives silence on the others";
  // A null output array, a null frame count and a negative count must each pass without calling
  // ProcessBlock, as the check after them shows.
  render(inputs, nullptr, &nFrames);
  render(inputs, outputs, nullptr);
  render(inputs, outputs, &negative);
  EXPECT_TRUE(plug.blocks.empty());
  float* full[] = {in, in};
  render(full, outputs, &noFrames);
  // Zero frames with both channels present still reach ProcessBlock, once, with 0 frames.
  EXPECT_EQ(plug.blocks, std::vector<int>{0}) << "an empty block still ends a block";
  AAX_CEffectParameters::StaticRenderAudio(nullptr, 1);
}

TEST_F(AAXWrapper, EditsFromTheEditorReachTheHostAsTouchSetRelease)
{
  TwoParams& plug = Make();
  plug.BeginInformHostOfParamChangeFromUI(0);
  plug.SendParameterValueFromUI(0, 0.25);
  plug.EndInformHostOfParamChangeFromUI(0);
  // The edit reaches the host as touch, set value and release, in that order, for ID "1". Only the
  // set request carries a value.
  EXPECT_EQ(controller.TakeRequests(),
            (std::vector<Request>{{Request::kTouch, "1", 0.}, {Request::kSetValue, "1", 0.25}, {Request::kRelease, "1", 0.}}));
  EXPECT_EQ(plug.changes, std::vector<int>{0});

  controller.offersAutomation = false;
  plug.SendParameterValueFromUI(1, 1.);
  // Even without host automation, the value still reaches the plug-in's parameter.
  EXPECT_EQ(plug.GetParam(1)->Value(), 1.) << "a host without automation still gets the edit made";
}

TEST_F(AAXWrapper, GUIRefusesWhatIsNotAnInstanceOfTheFramework)
{
  // An effect from outside the framework, which the GUI must not accept as the instance to attach
  // to.
  struct OtherEffect : AAX_CEffectParameters
  {
    void RenderAudio(AAX_SIPlugRenderInfo*) override {}
    AAX_Result GetNumberOfParameters(int32_t*) const override { return 0; }
    AAX_Result GetParameterIDFromIndex(int32_t, char*, int32_t) const override { return 0; }
    AAX_Result GetParameterName(AAX_CParamID, char*, int32_t) const override { return 0; }
    AAX_Result GetParameterIsAutomatable(AAX_CParamID, bool*) const override { return 0; }
    AAX_Result GetParameterNormalizedValue(AAX_CParamID, double*) const override { return 0; }
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID, double) override { return 0; }
    AAX_Result GetNumberOfChunks(int32_t*) const override { return 0; }
    AAX_Result GetChunkIDFromIndex(int32_t, AAX_CTypeID*) const override { return 0; }
    AAX_Result GetChunkSize(AAX_CTypeID, uint32_t*) const override { return 0; }
    AAX_Result GetChunk(AAX_CTypeID, AAX_SPlugInChunk*) const override { return 0; }
    AAX_Result SetChunk(AAX_CTypeID, const AAX_SPlugInChunk*) override { return 0; }
  } other;
  std::unique_ptr<AAX_IEffectGUI> gui(iplug::AAX_CEffectGUI_IPLUG::Create());
  AAX_Point size;
  // Before Initialize, the GUI refuses both the view container and the view size.
  EXPECT_EQ(gui->SetViewContainer(&size), AAX_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(gui->GetViewSize(&size), AAX_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(gui->Initialize(&other), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(gui->Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
}

} // namespace

// The factory the wrapper calls to make the plug-in. It records each instance in gLastMade, so
// that the tests can reach the TwoParams object behind the effect.
iplug::Plugin* iplug::MakePlug(const iplug::InstanceInfo&)
{
  return gLastMade = new TwoParams;
}
