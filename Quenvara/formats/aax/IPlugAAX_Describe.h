#pragma once
// The steps of Quenvara's AAX effect description (GetEffectDescriptions, which the AAX library
// calls at registration).

#include "aax/AAX_ICollection.h"
#include "iplug/IPlugStructs.h"

namespace quenvara::aax {

/** Splits the name list at each newline; each piece, up to an empty one, becomes an effect name of
 *  the descriptor and a package name of the collection. Returns the effect names' results OR-ed. */
AAX_Result AddEffectNames(const char* nameList, AAX_IEffectDescriptor& descriptor, AAX_ICollection& collection);

/** The stem format of a bus by its channel count; a count without one, or a missing bus, gives
 *  AAX_eStemFormat_None. */
AAX_EStemFormat StemFormatForBus(iplug::ERoute direction, int busIdx, const iplug::IOConfig& config);

/** The setup record of one configuration: its stems, the identifiers, bypass and transport. */
void FillSetupInfo(const iplug::IOConfig& config, AAX_CTypeID nativeTypeID, AAX_CTypeID audioSuiteTypeID,
                   AAX_SIPlugSetupInfo& setupInfo);

} // namespace quenvara::aax
