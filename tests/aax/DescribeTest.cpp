// Quenvara's AAX effect description against a recording collection: what it registers, in what
// order, and what it does when the collection or its descriptor refuses a call.

#include "Quenvara.h"
#include "aaxhost/HostServices.h"
#include "aaxhost/RecordingCollection.h"
#include "aax/AAX_CHostServices.h"
#include "aax/AAX_IEffectGUI.h"
#include "aax/AAX_Register.h"
#include "formats/aax/IPlugAAX_Describe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using aaxhost::RecordingCollection;
using Strings = std::vector<std::string>;

// The effect ID is expected verbatim in both the AddEffect call log and the collection's effect
// lookup.
constexpr const char* kEffectID = "com.Halvestra.aax.Quenvara";
constexpr AAX_CTypeID FourChars(const char (&code)[5]) { return static_cast<AAX_CTypeID>(quenvara::FourChars(code)); }

class Describe : public ::testing::Test
{
protected:
  // Installs the recording services for each test, so asserts and traces from the describe code
  // land in services.
  void SetUp() override { AAX_CHostServices::Set(&services); }
  // Clears the global before the fixture member is destroyed, so no later test reaches a dead
  // object.
  void TearDown() override { AAX_CHostServices::Set(nullptr); }

  aaxhost::RecordingHostServices services;
  RecordingCollection collection;
};

TEST_F(Describe, RegistersOneEffectWithItsNamesComponentAndProcedures)
{
  EXPECT_EQ(GetEffectDescriptions(&collection), AAX_SUCCESS);
  // The exact order is checked: names and package names alternate per name, then category,
  // component and the two procedures, then AddEffect, and the manufacturer and version come last.
  EXPECT_EQ(collection.calls,
            (Strings{"NewDescriptor", "AddName Quenvara", "AddPackageName Quenvara", "AddName Quenva",
                     "AddPackageName Quenva", "AddCategory 512", "AddComponent", "AddProcPtr 0", "AddProcPtr 1",
                     "AddEffect com.Halvestra.aax.Quenvara", "SetManufacturerName Hlvs", "SetPackageVersion 65538"}));
  // A full success must produce no assertion reports.
  EXPECT_TRUE(services.reports.empty());

  ASSERT_EQ(collection.effects.size(), 1u);
  const aaxhost::RecordingDescriptor* effect = collection.Effect(kEffectID);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->names, (Strings{"Quenvara", "Quenva"}));
  EXPECT_EQ(collection.packageNames, (Strings{"Quenvara", "Quenva"}));
  // 0x200 is the 512 logged by AddCategory above.
  EXPECT_EQ(effect->categories, std::vector<uint32_t>{0x200});
  EXPECT_EQ(collection.manufacturerName, "Hlvs");
  // 0x00010002 is the 65538 logged by SetPackageVersion.
  EXPECT_EQ(collection.packageVersion, 0x00010002u);

  ASSERT_EQ(effect->components.size(), 1u);
  const AAX_SIPlugSetupInfo& info = effect->components[0].mSetupInfo;
  // This is the same value the stem table below expects for two channels, so the effect is
  // described as two channels in and out.
  EXPECT_EQ(info.mInputStemFormat, 0x00010002u);
  EXPECT_EQ(info.mOutputStemFormat, 0x00010002u);
  EXPECT_EQ(info.mNumAuxOutputStems, 0);
  EXPECT_EQ(info.mManufacturerID, FourChars("Hlvs"));
  EXPECT_EQ(info.mProductID, FourChars("qnV7"));
  EXPECT_EQ(info.mPluginID, FourChars("IEF1"));
  EXPECT_EQ(info.mAudiosuiteID, FourChars("IEA1"));
  EXPECT_TRUE(info.mCanBypass);
  EXPECT_TRUE(info.mNeedsTransport);
  EXPECT_FALSE(info.mNeedsInputMIDI);
  EXPECT_FALSE(info.mNeedsOutputMIDI);
  EXPECT_FALSE(info.mNeedsGlobalMIDI);
  EXPECT_EQ(info.mNumAdditionalInputMIDINodes, 0);
  EXPECT_EQ(info.mNumMeters, 0);
  EXPECT_EQ(info.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(info.mHybridOutputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(info.mSideChainStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(info.mLatency, 0);
  EXPECT_NE(effect->components[0].mRenderProc, nullptr);

  // Index 0 of AddProcPtr creates the effect parameters and index 1 the GUI, matching the call
  // order above.
  EXPECT_NE(effect->ProcPtr<AAX_IEffectParameters>(AAX_eProcPtrID_Create_EffectParameters), nullptr);
  EXPECT_NE(effect->ProcPtr<AAX_IEffectGUI>(AAX_eProcPtrID_Create_EffectGUI), nullptr);
}

TEST_F(Describe, FailuresAreORedReportedAndKeepTheEffectOut)
{
  // The two codes are distinct, so the "two codes" case can show that both survive when they are
  // ORed together.
  constexpr AAX_Result kA = AAX_ERROR_INVALID_PARAMETER_ID, kB = AAX_ERROR_UNIMPLEMENTED;
  struct Case
  {
    const char* name;
    std::map<std::string, AAX_Result> failures;
    AAX_Result result;
    size_t reports;
    bool offered, added;
  };
  // Each case gives the expected result, the number of assertion reports, whether AddEffect was
  // called (offered) and whether the effect ended up registered (added).
  const Case cases[] = {
    {"one effect name", {{"AddName Quenva", kA}}, kA, 2, false, false},
    {"category", {{"AddCategory", kA}}, kA, 2, false, false},
    {"algorithm component", {{"AddComponent", kA}}, kA, 2, false, false},
    {"GUI procedure", {{"AddProcPtr 1", kA}}, kA, 1, false, false},
    {"two codes", {{"AddName Quenvara", kA}, {"AddProcPtr 0", kB}}, kA | kB, 2, false, false},
    {"adding the effect", {{"AddEffect", kB}}, kB, 1, true, false},
    {"package name, unnoticed", {{"AddPackageName", kA}}, AAX_SUCCESS, 0, true, true},
    {"manufacturer and version, unnoticed", {{"SetManufacturerName", kA}, {"SetPackageVersion", kA}},
     AAX_SUCCESS, 0, true, true},
  };
  // Each case uses a fresh collection and clears the shared reports, because the fixture's
  // services persist across cases.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RecordingCollection failing;
    failing.failures = c.failures;
    services.reports.clear();

    const AAX_Result result = GetEffectDescriptions(&failing);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(failing.Effect(kEffectID) != nullptr, c.added);
    EXPECT_EQ(std::count(failing.calls.begin(), failing.calls.end(), "AddEffect " + std::string(kEffectID)),
              c.offered ? 1 : 0)
      << "the effect is offered to the collection only when everything before succeeded";
    // Even after a failure the last two calls are the manufacturer name and then the version.
    EXPECT_EQ(failing.calls.back(), "SetPackageVersion 65538") << "manufacturer and version are set whatever failed";
    EXPECT_EQ(failing.calls.end()[-2], "SetManufacturerName Hlvs");
    ASSERT_EQ(services.reports.size(), c.reports);
    for (const auto& report : services.reports)
    {
      // Every report must come from the describe source with the same note and flag, so one assert
      // pattern covers all failures.
      EXPECT_TRUE(report.file.ends_with("IPlugAAX_Describe.cpp")) << report.file;
      EXPECT_EQ(report.note, "err == AAX_SUCCESS");
      EXPECT_EQ(report.flags, 1);
    }
    // Configuration failures report twice, once after configuring and again at the end. A
    // procedure or AddEffect failure reports only once.
    if (c.reports == 2)
    {
      EXPECT_LT(services.reports[0].line, services.reports[1].line) << "after the configuration, then at the end";
    }
  }
}

TEST_F(Describe, NoDescriptorGivesNullObjectAndNothingElse)
{
  collection.failures = {{"NewDescriptor", AAX_ERROR_UNIMPLEMENTED}};
  // When NewDescriptor fails, the describe code returns before any other call.
  EXPECT_EQ(GetEffectDescriptions(&collection), -20004);
  EXPECT_EQ(collection.calls, Strings{"NewDescriptor"});
  // Unlike every other failure, this one also skips the manufacturer and version.
  EXPECT_FALSE(collection.manufacturerName);
  EXPECT_FALSE(collection.packageVersion);
  EXPECT_TRUE(services.reports.empty());
  // A null collection is refused with AAX_ERROR_NULL_OBJECT.
  EXPECT_EQ(GetEffectDescriptions(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(Describe, RegistrationTracesAFailureAndHandsBackItsCode)
{
  // A successful registration writes no trace.
  EXPECT_EQ(AAXRegisterPlugin(&collection), AAX_SUCCESS);
  EXPECT_TRUE(services.traces.empty());

  RecordingCollection failing;
  failing.failures = {{"AddEffect", AAX_ERROR_INVALID_CHUNK_ID}};
  EXPECT_EQ(AAXRegisterPlugin(&failing), AAX_ERROR_INVALID_CHUNK_ID);
  ASSERT_EQ(services.traces.size(), 1u);
  // The single trace must contain the number given here, so a change to its format fails this
  // test.
  EXPECT_NE(services.traces[0].find("-20007"), std::string::npos) << services.traces[0];
  EXPECT_EQ(AAXRegisterPlugin(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST_F(Describe, AnExceptionFromTheCollectionDoesNotReachTheHost)
{
  struct ThrowingCollection : RecordingCollection
  {
    // A package-name failure result is ignored, but an exception thrown from the same call must
    // still be caught.
    AAX_Result AddPackageName(const char*) override { throw std::runtime_error("full"); }
  } throwing;
  // The exception becomes AAX_ERROR_UNKNOWN_EXCEPTION plus one trace instead of escaping to the
  // host.
  EXPECT_EQ(AAXRegisterPlugin(&throwing), AAX_ERROR_UNKNOWN_EXCEPTION);
  EXPECT_EQ(services.traces.size(), 1u);
}

TEST(DescribeNames, SplitAtNewlinesUpToTheFirstEmptyPiece)
{
  struct Case
  {
    const char* nameList;
    Strings names;
  };
  // Splitting stops at the first empty piece, so a leading newline or an empty string gives no
  // names, and "Quenvara\n\nQuenva" keeps only "Quenvara".
  const Case cases[] = {
    {"Quenvara\nQuenva", {"Quenvara", "Quenva"}},
    {"Quenvara", {"Quenvara"}},
    {"Quenvara\n", {"Quenvara"}},
    {"\nQuenva", {}},
    {"Quenvara\n\nQuenva", {"Quenvara"}},
    {"A\nB\nC", {"A", "B", "C"}},
    {"", {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(std::string(c.nameList)));
    RecordingCollection collection;
    auto* descriptor = static_cast<aaxhost::RecordingDescriptor*>(collection.NewDescriptor());
    EXPECT_EQ(quenvara::aax::AddEffectNames(c.nameList, *descriptor, collection), AAX_SUCCESS);
    EXPECT_EQ(descriptor->names, c.names);
    // Each effect name is also offered as a package name, in the same order.
    EXPECT_EQ(collection.packageNames, c.names);
  }
}

TEST(DescribeNames, EffectNameResultsAreORedPackageNamesIgnored)
{
  RecordingCollection collection;
  collection.failures = {{"AddName B", -1}, {"AddName C", -2}, {"AddPackageName", -4}};
  AAX_IEffectDescriptor* descriptor = collection.NewDescriptor();
  // -1 | -2 is -1 in two's complement. The package-name failure (-4) is left out, and all three
  // names are still tried.
  EXPECT_EQ(quenvara::aax::AddEffectNames("A\nB\nC", *descriptor, collection), -1 | -2);
  EXPECT_EQ(collection.calls, (Strings{"NewDescriptor", "AddName A", "AddPackageName A", "AddName B",
                                       "AddPackageName B", "AddName C", "AddPackageName C"}));
}

TEST(DescribeStems, StemFormatByChannelCount)
{
  // The channel counts 0, 9, 11, 13 and 64 share one expected value. Every other count has its own
  // format.
  const std::pair<int, uint32_t> table[] = {
    {0, 0xFF9C0000}, {1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x00040004},
    {5, 0x00050005}, {6, 0x00060006}, {7, 0x000B0007}, {8, 0x000C0008}, {9, 0xFF9C0000},
    {10, 0x000D000A}, {11, 0xFF9C0000}, {12, 0x001A000C}, {13, 0xFF9C0000}, {64, 0xFF9C0000},
  };
  for (const auto& [channels, format] : table)
  {
    SCOPED_TRACE(channels);
    iplug::IOConfig config;
    config.AddBusInfo(iplug::kInput, channels);
    config.AddBusInfo(iplug::kOutput, channels);
    EXPECT_EQ(quenvara::aax::StemFormatForBus(iplug::kInput, 0, config), format);
    EXPECT_EQ(quenvara::aax::StemFormatForBus(iplug::kOutput, 0, config), format);
    // For real formats, the channel count encoded in the format must round-trip to the bus's
    // channel count.
    if (format != AAX_eStemFormat_None)
    {
      EXPECT_EQ(AAX_STEM_FORMAT_CHANNEL_COUNT(static_cast<AAX_EStemFormat>(format)), channels);
    }
  }
  // Asking for a bus that does not exist must give AAX_eStemFormat_None rather than failing.
  iplug::IOConfig noBuses;
  EXPECT_EQ(quenvara::aax::StemFormatForBus(iplug::kInput, 0, noBuses), AAX_eStemFormat_None);
}

TEST(DescribeStems, AuxOutputStemsAreTheOutputBusesBeyondTheFirst)
{
  iplug::IOConfig config;
  config.AddBusInfo(iplug::kInput, 1);
  // There are three output buses: the first sets the stereo output, and the remaining two count as
  // aux stems.
  for (int channels : {2, 2, 1})
    config.AddBusInfo(iplug::kOutput, channels);
  AAX_SIPlugSetupInfo info;
  // The last two arguments fill mPluginID and mAudiosuiteID, as the checks below show.
  quenvara::aax::FillSetupInfo(config, 1, 2, info);
  EXPECT_EQ(info.mNumAuxOutputStems, 2);
  EXPECT_EQ(info.mInputStemFormat, AAX_eStemFormat_Mono);
  EXPECT_EQ(info.mOutputStemFormat, AAX_eStemFormat_Stereo);
  EXPECT_EQ(info.mPluginID, 1u);
  EXPECT_EQ(info.mAudiosuiteID, 2u);
}

} // namespace
