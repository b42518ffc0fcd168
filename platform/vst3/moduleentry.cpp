/*
 * Both entry pairs share one mutex-guarded counter, so nested or mixed loads run InitModule once
 * and DeinitModule once.
 */
#include "moduleentry.h"

#include <mutex>

namespace {

std::mutex gModuleMutex;
int gModuleCounter = 0;

bool Enter()
{
  std::lock_guard lock(gModuleMutex);
  if (++gModuleCounter == 1 && !InitModule())
  {
    // Resetting the count means a failed first entry leaves the module unentered, and the next
    // entry retries InitModule.
    gModuleCounter = 0;
    return false;
  }
  return true;
}

bool Exit()
{
  std::lock_guard lock(gModuleMutex);
  if (gModuleCounter == 0)
    return false;
  if (--gModuleCounter == 0)
    DeinitModule();
  return true;
}

} // namespace

bool ModuleEntry(void*) { return Enter(); }
bool ModuleExit() { return Exit(); }
bool bundleEntry(void*) { return Enter(); }
bool bundleExit() { return Exit(); }
