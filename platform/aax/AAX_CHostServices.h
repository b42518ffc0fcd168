#pragma once
// The library's side of the host's services: the services the host handed over at start-up, if
// any, and the assertion report.

#include "AAX_IHostServices.h"

class AAX_CHostServices
{
public:
  /** The host's services from now on; null forgets them. */
  static void Set(AAX_IHostServices* services);
  /** Hands the report to the host's services when there are any; returns either way. */
  static void HandleAssertFailure(const char* file, int32_t line, const char* note, int32_t flags);
  static void Trace(const char* message);
};

/** Reports a failed condition to the host and goes on. */
#define AAX_ASSERT(condition)                                                                                    \
  do                                                                                                             \
  {                                                                                                              \
    if (!(condition))                                                                                            \
      AAX_CHostServices::HandleAssertFailure(__FILE__, __LINE__, #condition, AAX_eAssertFlags_Log);              \
  } while (false)
