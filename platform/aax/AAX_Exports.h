#pragma once
// The seven entry points of an AAX module, as a host calls them (C linkage, in any order after
// ACFStartup and before ACFShutdown, on the host's main thread):
//
//   ACFStartup(services)     first: the host's services for assertion reports and traces (may be null)
//   ACFRegisterPlugin(c)     describes the module's effects into the host's collection c; the
//                            effect description's result, AAX_SUCCESS when registered
//   ACFRegisterComponent     registers nothing: every object is made through the procedures the
//                            description registers; sets *component to null, AAX_ERROR_UNIMPLEMENTED
//   ACFGetClassFactory       no class factories, for the same reason; sets *factory to null,
//                            AAX_ERROR_UNIMPLEMENTED
//   ACFCanUnloadNow()        AAX_SUCCESS (0) when no object made for the host is alive, else 1
//   ACFGetSDKVersion(v)      the library's interface version: major in the high 32 bits
//   ACFShutdown()            last: forgets the host's services

#include "AAX_ICollection.h"
#include "AAX_IHostServices.h"

#if defined _WIN32
  #define AAX_EXPORT __declspec(dllexport)
#else
  #define AAX_EXPORT __attribute__((visibility("default")))
#endif

/** This library's interface version, 1.0. */
inline constexpr uint64_t kAAX_SDKVersion = uint64_t{1} << 32;

extern "C" {
AAX_EXPORT AAX_Result ACFStartup(AAX_IHostServices* hostServices);
AAX_EXPORT AAX_Result ACFShutdown();
AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_ICollection* collection);
AAX_EXPORT AAX_Result ACFRegisterComponent(uint32_t index, void** component);
AAX_EXPORT AAX_Result ACFGetClassFactory(const char* classID, void** factory);
AAX_EXPORT AAX_Result ACFCanUnloadNow();
AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* version);
}
