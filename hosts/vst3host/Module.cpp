/*
 * Finds the shared object inside a VST3 bundle, loads it, and brings it up in order: ModuleEntry
 * with the handle, then GetPluginFactory. Each failure closes the handle and throws with the
 * reason. The destructor undoes the steps in reverse: it releases the factory before calling
 * ModuleExit and closes the handle last.
 */
#include "Module.h"

#include <dlfcn.h>
#include <stdexcept>
#include <sys/utsname.h>

using namespace Steinberg;

namespace vst3host {

std::string Module::binaryPath(const std::string& bundlePath)
{
  std::string bundle = bundlePath;
  // Trailing slashes are dropped so the name comes from the last folder; a lone slash is kept.
  while (bundle.size() > 1 && bundle.back() == '/')
    bundle.pop_back();
  const size_t slash = bundle.find_last_of('/');
  std::string name = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
  // For /plugins/Gain.vst3/ on an x86_64 machine the result is
  // /plugins/Gain.vst3/Contents/x86_64-linux/Gain.so. A folder named just .vst3 keeps its whole
  // name, since the size must exceed 5.
  if (name.size() > 5 && name.ends_with(".vst3"))
    name.resize(name.size() - 5);

  utsname machine{};
  uname(&machine);
  return bundle + "/Contents/" + machine.machine + "-linux/" + name + ".so";
}

Module::Module(const std::string& bundlePath)
{
  const std::string path = binaryPath(bundlePath);
  mHandle = dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY);
  if (!mHandle)
    throw std::runtime_error("cannot load " + path + ": " + dlerror());

  using EntryFunc = bool (*)(void*);
  using ExitFunc = bool (*)();
  using FactoryFunc = IPluginFactory* (*)();
  auto entry = reinterpret_cast<EntryFunc>(symbol("ModuleEntry"));
  auto exit = reinterpret_cast<ExitFunc>(symbol("ModuleExit"));
  auto getFactory = reinterpret_cast<FactoryFunc>(symbol("GetPluginFactory"));
  // Closes the handle before throwing, because a throwing constructor leaves no destructor to do
  // it.
  auto fail = [&](const char* problem) {
    dlclose(mHandle);
    throw std::runtime_error(path + ": " + problem);
  };

  if (!entry || !exit || !getFactory)
    fail("not a VST3 module (ModuleEntry, ModuleExit or GetPluginFactory missing)");
  if (!entry(mHandle))
    fail("ModuleEntry failed");
  if (!(mFactory = getFactory()))
  {
    // ModuleEntry has succeeded by this point, so ModuleExit is called before the handle closes.
    exit();
    fail("no factory");
  }
}

Module::~Module()
{
  mFactory->release();
  reinterpret_cast<bool (*)()>(symbol("ModuleExit"))();
  dlclose(mHandle);
}

void* Module::symbol(const char* name) const
{
  return dlsym(mHandle, name);
}

PClassInfo Module::audioModuleClass() const
{
  for (int32 i = 0; i < mFactory->countClasses(); i++)
  {
    PClassInfo info{};
    // The first class of that category wins, even if the factory lists several.
    if (mFactory->getClassInfo(i, &info) == kResultOk && std::string(info.category) == "Audio Module Class")
      return info;
  }
  throw std::runtime_error("the module offers no audio module class");
}

} // namespace vst3host
