/*
 * Keeps the host's services in an atomic pointer and forwards reports and traces to them while
 * set.
 */
#include "AAX_CHostServices.h"

#include <atomic>

namespace {
std::atomic<AAX_IHostServices*> gHostServices{nullptr};
}

void AAX_CHostServices::Set(AAX_IHostServices* services)
{
  gHostServices = services;
}

void AAX_CHostServices::HandleAssertFailure(const char* file, int32_t line, const char* note, int32_t flags)
{
  // Loaded once into a local, so a concurrent Set cannot null it between the test and the call.
  if (AAX_IHostServices* services = gHostServices)
    services->HandleAssertFailure(file, line, note, flags);
}

void AAX_CHostServices::Trace(const char* message)
{
  if (AAX_IHostServices* services = gHostServices)
    services->Trace(message);
}
