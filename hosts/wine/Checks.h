#pragma once
// What the wine checks share: failed checks counted and printed as they happen, and a module's
// exports found as a host finds them.

#include "Vst2Session.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

inline int gFailures = 0;

inline void Check(bool ok, const std::string& what)
{
  if (!ok)
  {
    gFailures++;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

/** An export by name or, given MAKEINTRESOURCEA(n), by ordinal. */
inline Vst2Entry Export(HMODULE dll, const char* name)
{
  // Through the generic function type, which any function pointer may be cast to and from.
  return reinterpret_cast<Vst2Entry>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}
