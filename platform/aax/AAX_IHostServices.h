#pragma once
// The host's services to a module: where assertion reports and traces go.

#include "AAX.h"

class AAX_IHostServices
{
public:
  virtual AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note, int32_t flags) = 0;
  virtual AAX_Result Trace(const char* message) = 0;

protected:
  virtual ~AAX_IHostServices() = default;
};
