#pragma once
// The record from which one algorithm component of an effect is described, with its defaults, and
// the render call through which the host runs that component.

#include "AAX.h"

class AAX_IEffectDescriptor;
class AAX_IEffectParameters;

/** How one algorithm component of an effect looks to the host. */
struct AAX_SIPlugSetupInfo
{
  AAX_EStemFormat mInputStemFormat = AAX_eStemFormat_Mono;
  AAX_EStemFormat mOutputStemFormat = AAX_eStemFormat_Mono;
  AAX_EStemFormat mSideChainStemFormat = AAX_eStemFormat_None; // None: no side-chain input
  AAX_EStemFormat mHybridInputStemFormat = AAX_eStemFormat_None;
  AAX_EStemFormat mHybridOutputStemFormat = AAX_eStemFormat_None;
  int32_t mNumAuxOutputStems = 0;
  AAX_CTypeID mManufacturerID = 0;
  AAX_CTypeID mProductID = 0;
  AAX_CTypeID mPluginID = 0;     // native plug-in type ID
  AAX_CTypeID mAudiosuiteID = 0; // AudioSuite plug-in type ID
  bool mCanBypass = true;
  bool mNeedsInputMIDI = false;
  bool mNeedsOutputMIDI = false;
  bool mNeedsGlobalMIDI = false;
  int32_t mNumAdditionalInputMIDINodes = 0;
  bool mNeedsTransport = false;
  int32_t mNumMeters = 0;
  int32_t mLatency = 0;
};

/** One instance's share of a render call: the audio of its stems, whose channel counts the
 *  component's stem formats give, and the parameters object the host made for the instance. */
struct AAX_SIPlugRenderInfo
{
  float** mAudioInputs = nullptr;
  float** mAudioOutputs = nullptr;
  int32_t* mNumSamples = nullptr;
  AAX_IEffectParameters* mEffectParameters = nullptr;
};

/** The host's audio thread runs a component for several instances at once. */
using AAX_CRenderProc = void (*)(AAX_SIPlugRenderInfo* const instances[], int32_t count);

/** An algorithm component as the descriptor receives it. */
struct AAX_SAlgorithmComponent
{
  AAX_SIPlugSetupInfo mSetupInfo;
  AAX_CRenderProc mRenderProc = nullptr;
};

/** Adds to the descriptor the algorithm component that the record describes, rendered by the
 *  library's render call, which hands each instance's share to its parameters object. */
AAX_Result AAX_DescribeAlgorithmComponent(AAX_IEffectDescriptor* descriptor, const AAX_SIPlugSetupInfo& setupInfo);
