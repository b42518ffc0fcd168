/*
 * Loads the binary inside an AAX bundle folder with the platform's dynamic loader, looks up the
 * ACFStartup, ACFShutdown and ACFRegisterPlugin exports, and starts the module with the host's
 * services, all in the constructor. A Module that finished constructing has a started module and
 * both kept entry points non-null, so Register and the destructor can call them without checks.
 * The destructor shuts the module down before unloading it, and symbol gives tests raw lookups
 * through the same handle.
 */
#include "Module.h"

#include <stdexcept>

#if defined _WIN32
  #include <windows.h>
#else
  #include <dlfcn.h>
#endif

namespace aaxhost {

namespace {

#if defined _WIN32
constexpr const char* kPlatformFolder = "x64";
void* Open(const std::string& path) { return LoadLibraryA(path.c_str()); }
void Close(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
void* Symbol(void* handle, const char* name)
{
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
std::string LastError() { return "error " + std::to_string(GetLastError()); }
#else
constexpr const char* kPlatformFolder = "x86_64-linux";
// RTLD_LOCAL keeps the module's symbols out of later symbol resolution, and RTLD_LAZY binds its
// functions only when they are first called.
void* Open(const std::string& path) { return dlopen(path.c_str(), RTLD_LOCAL | RTLD_LAZY); }
void Close(void* handle) { dlclose(handle); }
void* Symbol(void* handle, const char* name) { return dlsym(handle, name); }
std::string LastError() { return dlerror(); }
#endif

} // namespace

// Example on Linux: "/p/Foo.aaxplugin/" loses its trailing slash, the name becomes
// "Foo.aaxplugin", and the result is "/p/Foo.aaxplugin/Contents/x86_64-linux/Foo.aaxplugin".
std::string Module::binaryPath(const std::string& bundlePath)
{
  std::string bundle = bundlePath;
  // The size check stops at one character, so a lone "/" is kept rather than emptied.
  while (bundle.size() > 1 && (bundle.back() == '/' || bundle.back() == '\\'))
    bundle.pop_back();
  const size_t slash = bundle.find_last_of("/\\");
  const std::string name = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
  return bundle + "/Contents/" + kPlatformFolder + "/" + name;
}

Module::Module(const std::string& bundlePath, AAX_IHostServices* hostServices)
{
  const std::string path = binaryPath(bundlePath);
  mHandle = Open(path);
  if (!mHandle)
    throw std::runtime_error("cannot load " + path + ": " + LastError());

  auto startup = reinterpret_cast<decltype(&ACFStartup)>(symbol("ACFStartup"));
  mShutdown = reinterpret_cast<decltype(&ACFShutdown)>(symbol("ACFShutdown"));
  mRegisterPlugin = reinterpret_cast<decltype(&ACFRegisterPlugin)>(symbol("ACFRegisterPlugin"));
  // Short-circuiting means startup is called only when all three exports were found.
  if (!startup || !mShutdown || !mRegisterPlugin || startup(hostServices) != AAX_SUCCESS)
  {
    // The constructor is throwing, so the destructor will not run; the library has to be closed
    // here.
    Close(mHandle);
    throw std::runtime_error(path + ": not an AAX module, or its start-up failed");
  }
}

Module::~Module()
{
  // This is called without a check because the constructor throws unless mShutdown was found.
  mShutdown();
  Close(mHandle);
}

void* Module::symbol(const char* name) const
{
  return Symbol(mHandle, name);
}

} // namespace aaxhost
