#pragma once
// A VST3 bundle loaded as a Linux host loads it: the shared object of Contents/<machine>-linux,
// ModuleEntry, then GetPluginFactory; on the way out the factory is released, ModuleExit called and
// the object closed.

#include "vst3/ipluginbase.h"

#include <string>

namespace vst3host {

class Module
{
public:
  /** Throws std::runtime_error, saying why, when the bundle cannot be loaded. */
  explicit Module(const std::string& bundlePath);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  Steinberg::IPluginFactory* factory() const { return mFactory; }
  /** The first class of the audio-module category; throws when there is none. */
  Steinberg::PClassInfo audioModuleClass() const;
  /** Any exported symbol, for tests of the entry points themselves. */
  void* symbol(const char* name) const;

  /** The shared object inside a bundle folder. */
  static std::string binaryPath(const std::string& bundlePath);

private:
  void* mHandle = nullptr;
  Steinberg::IPluginFactory* mFactory = nullptr;
};

} // namespace vst3host
