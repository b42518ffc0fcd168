// The VST2 module's entry points. VSTPluginMain creates one instance for each call, under a lock of
// its own, and hands the host its effect record; main, the older hosts' name, forwards to it.

#include "Quenvara.h"

#include <algorithm>
#include <memory>
#include <mutex>

#if defined _WIN32
  #include <windows.h>
  #define QUENVARA_EXPORT __declspec(dllexport)
#else
  #define QUENVARA_EXPORT __attribute__((visibility("default")))
#endif

namespace {

#if defined _WIN32
/** A critical section, made on the first call and deleted when the module unloads. */
class CreationLock
{
public:
  CreationLock() { InitializeCriticalSection(&mSection); }
  ~CreationLock() { DeleteCriticalSection(&mSection); }
  CreationLock(const CreationLock&) = delete;
  CreationLock& operator=(const CreationLock&) = delete;
  void lock() { EnterCriticalSection(&mSection); }
  void unlock() { LeaveCriticalSection(&mSection); }

private:
  CRITICAL_SECTION mSection;
};
#else
using CreationLock = std::mutex;
#endif

} // namespace

/** A construction that throws (memory exhausted) gives the host null: no exception reaches it. */
extern "C" QUENVARA_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback hostCallback)
{
  static CreationLock sLock;
  std::unique_ptr<Quenvara> plug;
  try
  {
    {
      std::lock_guard lock(sLock);
      plug.reset(new Quenvara(iplug::InstanceInfo{hostCallback}));
    }
    plug->EnsureDefaultPreset();
  }
  catch (...)
  {
    return nullptr;
  }
  AEffect& effect = plug.release()->GetAEffect();
  effect.numPrograms = std::max(effect.numPrograms, 1);
  return &effect;
}

// C++ keeps the name main for a program's own main function, so this one is named otherwise in C++
// and carries the symbol main.
extern "C" QUENVARA_EXPORT AEffect* VSTCALLBACK VSTMain(audioMasterCallback hostCallback) __asm__("main");

AEffect* VSTCALLBACK VSTMain(audioMasterCallback hostCallback)
{
  return VSTPluginMain(hostCallback);
}
