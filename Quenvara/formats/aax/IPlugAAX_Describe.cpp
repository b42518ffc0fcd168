// The AAX effect description: what an AAX host learns of Quenvara when it registers the module.

#include "IPlugAAX_Describe.h"

#include "config.h"

#include "aax/AAX_CHostServices.h"
#include "aax/AAX_Register.h"
#include "iplug/IPlugProcessor.h"
#include "iplug/aax/AAX_CEffectGUI_IPLUG.h"
#include "iplug/aax/AAX_CIPlugParameters.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace quenvara::aax {

namespace {

/** The plug-in name, then its short name. */
constexpr const char* kEffectNames = "Quenvara\nQuenva";
constexpr uint32_t kCategory = AAX_ePlugInCategory_SoundField;
/** One plug-in type ID of each kind for each configuration of the channel I/O text, in its order. */
constexpr AAX_CTypeID kNativeTypeIDs[] = {FourChars("IEF1")};
constexpr AAX_CTypeID kAudioSuiteTypeIDs[] = {FourChars("IEA1")};
// GetEffectDescriptions pairs the two arrays by index, so each configuration needs an entry in
// both; a configuration beyond their length is not described.
static_assert(std::size(kNativeTypeIDs) == std::size(kAudioSuiteTypeIDs));
constexpr const char* kEffectID = "com.Halvestra.aax.Quenvara";
/** AAX hosts show the manufacturer code as the manufacturer's name. */
constexpr const char* kManufacturerName = "Hlvs";

} // namespace

// Example: "Quenvara\nQuenva" gives "Quenvara", then "Quenva", which has no newline after it, so
// pos becomes null and the loop ends. A trailing newline leaves an empty piece, which also stops
// the loop.
AAX_Result AddEffectNames(const char* nameList, AAX_IEffectDescriptor& descriptor, AAX_ICollection& collection)
{
  AAX_Result err = AAX_SUCCESS;
  for (const char* pos = nameList; pos;)
  {
    const char* newline = std::strchr(pos, '\n');
    // std::string(pos, newline) takes the bytes before the newline; without a newline, the rest of
    // the text is the last name.
    const std::string name = newline ? std::string(pos, newline) : std::string(pos);
    if (name.empty())
      break;
    // Only the descriptor's results go into err; AddPackageName's result is not kept.
    err |= descriptor.AddName(name.c_str());
    collection.AddPackageName(name.c_str());
    pos = newline ? newline + 1 : nullptr;
  }
  return err;
}

AAX_EStemFormat StemFormatForBus(iplug::ERoute direction, int busIdx, const iplug::IOConfig& config)
{
  const iplug::IBusInfo* bus = config.GetBusInfo(direction, busIdx);
  // A missing bus counts as zero channels and so falls to the default case, as do counts such as 9
  // and 11.
  switch (bus ? bus->NChans() : 0)
  {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_LCR;
    case 4: return AAX_eStemFormat_Quad;
    case 5: return AAX_eStemFormat_5_0;
    case 6: return AAX_eStemFormat_5_1;
    case 7: return AAX_eStemFormat_7_0_DTS;
    case 8: return AAX_eStemFormat_7_1_DTS;
    case 10: return AAX_eStemFormat_7_1_2;
    case 12: return AAX_eStemFormat_7_1_4;
    default: return AAX_eStemFormat_None;
  }
}

void FillSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeTypeID, AAX_CTypeID audioSuiteTypeID,
                   AAX_SIPlugSetupInfo& setupInfo)
{
  // Only the first bus of each direction sets the main input and output stems.
  setupInfo.mInputStemFormat = StemFormatForBus(iplug::kInput, 0, config);
  setupInfo.mOutputStemFormat = StemFormatForBus(iplug::kOutput, 0, config);
  // Each output bus after the first counts as an auxiliary stem; with no output buses the
  // difference would be −1, so it is clamped at zero.
  setupInfo.mNumAuxOutputStems = std::max(config.NBuses(iplug::kOutput) - 1, 0);
  setupInfo.mManufacturerID = static_cast<AAX_CTypeID>(kMfrID);
  setupInfo.mProductID = static_cast<AAX_CTypeID>(kUniqueID);
  setupInfo.mPluginID = nativeTypeID;
  setupInfo.mAudiosuiteID = audioSuiteTypeID;
  setupInfo.mCanBypass = true;
  setupInfo.mNeedsInputMIDI = false;
  setupInfo.mNeedsOutputMIDI = false;
  setupInfo.mNeedsTransport = true;
  setupInfo.mLatency = kConfig.latency;
}

} // namespace quenvara::aax

// Builds one descriptor with its names and category, one algorithm component for each parsed
// channel configuration, and the parameter and GUI factories, then adds it to the collection under
// kEffectID. Each step's result is OR-ed into err, so any failing step leaves err different from
// AAX_SUCCESS.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
  using namespace quenvara::aax;
  if (!collection)
    return AAX_ERROR_NULL_OBJECT;
  AAX_Result err = AAX_SUCCESS;
  AAX_IEffectDescriptor* descriptor = collection->NewDescriptor(); // the collection's own
  if (!descriptor)
    return AAX_ERROR_NULL_OBJECT;

  err |= AddEffectNames(kEffectNames, *descriptor, *collection);
  err |= descriptor->AddCategory(kCategory);

  // The configurations and their buses go when the list does.
  WDL_PtrList_DeleteOnDestroy<iplug::IOConfig> channelIO;
  int totalNInChans = 0, totalNOutChans = 0, totalNInBuses = 0, totalNOutBuses = 0;
  // ParseChannelIOStr fills channelIO with one IOConfig for each configuration and returns their
  // count; the totals it also fills are not read here.
  const int nConfigs = iplug::IPlugProcessor::ParseChannelIOStr(quenvara::kConfig.channelIOStr, channelIO,
                                                                totalNInChans, totalNOutChans, totalNInBuses,
                                                                totalNOutBuses);
  for (int i = 0; i < nConfigs && i < static_cast<int>(std::size(kNativeTypeIDs)); i++)
  {
    AAX_SIPlugSetupInfo setupInfo;
    FillSetupInfo(*channelIO.Get(i), kNativeTypeIDs[i], kAudioSuiteTypeIDs[i], setupInfo);
    // The assertion follows every component, so in a debug build the first failing configuration
    // stops at its own iteration.
    err |= AAX_DescribeAlgorithmComponent(descriptor, setupInfo);
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  err |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&iplug::AAX_CIPlugParameters::Create),
                                AAX_eProcPtrID_Create_EffectParameters);
  err |= descriptor->AddProcPtr(reinterpret_cast<AAX_CProcPtr>(&iplug::AAX_CEffectGUI_IPLUG::Create),
                                AAX_eProcPtrID_Create_EffectGUI);

  // The effect is added only if every earlier step succeeded; otherwise err keeps the OR-ed
  // failure and the descriptor is never registered.
  if (err == AAX_SUCCESS)
    err = collection->AddEffect(kEffectID, descriptor);
  AAX_ASSERT(err == AAX_SUCCESS);

  // The manufacturer name and package version are set whether or not the effect was added.
  collection->SetManufacturerName(kManufacturerName);
  // kVersion goes to the host as one 32-bit word; the VST3 module splits the same word into major,
  // minor and revision.
  collection->SetPackageVersion(static_cast<uint32_t>(quenvara::kVersion));
  return err;
}
