#pragma once
// The module's entry and exit: hosts call one pair per load of the module, possibly more than once
// and nested. The first entry calls InitModule, the last exit DeinitModule.

#include "funknown.h"

/** Defined by the plug-in: set-up and tear-down of whatever the whole module shares. */
bool InitModule();
bool DeinitModule();

extern "C" {
/** Linux hosts: handle is the dlopen handle. */
SMTG_EXPORT_SYMBOL bool ModuleEntry(void* handle);
SMTG_EXPORT_SYMBOL bool ModuleExit();
/** The bundle pair, under the names macOS hosts use; they share the Linux pair's count. */
SMTG_EXPORT_SYMBOL bool bundleEntry(void* bundleRef);
SMTG_EXPORT_SYMBOL bool bundleExit();
}
