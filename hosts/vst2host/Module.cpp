/*
 * Loads the shared object with dlopen, then looks up the entry point by name, trying VSTPluginMain
 * before main; the handle stays open until the destructor closes it.
 */
#include "Module.h"

#include <dlfcn.h>
#include <stdexcept>

namespace vst2host {

Module::Module(const std::string& path)
{
  mHandle = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
  if (!mHandle)
    throw std::runtime_error("cannot load " + path + ": " + dlerror());
  for (const char* name : {"VSTPluginMain", "main"})
    if ((mEntry = reinterpret_cast<EntryFunc>(symbol(name))))
      return;
  // The handle is closed here because a throwing constructor never reaches the destructor.
  dlclose(mHandle);
  throw std::runtime_error(path + ": not a VST2 plug-in (neither VSTPluginMain nor main)");
}

Module::~Module()
{
  dlclose(mHandle);
}

void* Module::symbol(const char* name) const
{
  return dlsym(mHandle, name);
}

} // namespace vst2host
