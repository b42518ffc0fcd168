#pragma once
// Registration: the library's entry, and the effect description that every AAX module defines
// under this name.

#include "AAX_ICollection.h"

/** Defined by the module: describes its effects into the collection. */
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);

/** Calls GetEffectDescriptions once. A result other than AAX_SUCCESS is a failed registration: it
 *  is traced through the host's services and returned. An exception from the description is
 *  caught and answered with AAX_ERROR_UNKNOWN_EXCEPTION. */
AAX_Result AAXRegisterPlugin(AAX_ICollection* collection);
