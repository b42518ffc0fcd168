#pragma once
// The host's services as a test host offers them: every assertion report and trace, recorded.

#include "aax/AAX_IHostServices.h"

#include <string>
#include <vector>

namespace aaxhost {

class RecordingHostServices : public AAX_IHostServices
{
public:
  struct Report
  {
    std::string file;
    int32_t line;
    std::string note;
    int32_t flags;
  };

  AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note, int32_t flags) override
  {
    reports.push_back({file ? file : "", line, note ? note : "", flags});
    return AAX_SUCCESS;
  }
  AAX_Result Trace(const char* message) override
  {
    traces.emplace_back(message ? message : "");
    return AAX_SUCCESS;
  }

  std::vector<Report> reports;
  std::vector<std::string> traces;
};

} // namespace aaxhost
