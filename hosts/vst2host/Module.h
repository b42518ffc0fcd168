#pragma once
// A VST2 plug-in module loaded as a Linux host loads it: dlopen, then the entry point looked up by
// name, VSTPluginMain first and main after it.

#include "vst2/aeffect.h"

#include <string>

namespace vst2host {

using EntryFunc = AEffect* (*)(audioMasterCallback hostCallback);

class Module
{
public:
  /** Throws std::runtime_error, saying why, when the module cannot be loaded or has no entry point. */
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  /** VSTPluginMain, else main. */
  EntryFunc entry() const { return mEntry; }
  /** Any exported symbol, for tests of the entry points themselves. */
  void* symbol(const char* name) const;

private:
  void* mHandle = nullptr;
  EntryFunc mEntry = nullptr;
};

} // namespace vst2host
