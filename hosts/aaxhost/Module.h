#pragma once
// An AAX module loaded as a host loads it: the binary of the bundle's folder for this platform
// (Contents/x86_64-linux or Contents/x64), ACFStartup with the host's services, registration into a
// collection on request; on the way out ACFShutdown, then the binary is closed.

#include "aax/AAX_Exports.h"

#include <string>

namespace aaxhost {

class Module
{
public:
  /** Throws std::runtime_error, saying why, when the module cannot be loaded or started. */
  Module(const std::string& bundlePath, AAX_IHostServices* hostServices);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  AAX_Result Register(AAX_ICollection* collection) const { return mRegisterPlugin(collection); }
  /** Any exported symbol, for tests of the entry points themselves. */
  void* symbol(const char* name) const;

  /** The binary inside a bundle folder. */
  static std::string binaryPath(const std::string& bundlePath);

private:
  void* mHandle = nullptr;
  decltype(&ACFRegisterPlugin) mRegisterPlugin = nullptr;
  decltype(&ACFShutdown) mShutdown = nullptr;
};

} // namespace aaxhost
