#include "IPlugProcessor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace iplug {

IPlugProcessor::IPlugProcessor(const Config& config)
{
  ParseChannelIOStr(config.channelIOStr, mIOConfigs);
}

void IPlugProcessor::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  const int nChannels = std::min(NInChannels(), NOutChannels());
  for (int c = 0; c < nChannels && nFrames > 0; c++)
    if (outputs[c] != inputs[c])
      std::memmove(outputs[c], inputs[c], sizeof(double) * nFrames);
}

int IPlugProcessor::ParseChannelIOStr(const char* text, std::vector<IOConfig>& configs)
{
  configs.clear();
  const char* pos = text ? text : "";
  while (*pos)
  {
    while (*pos == ' ')
      pos++;
    if (!*pos)
      break;

    char* end = nullptr;
    const long nInputs = std::strtol(pos, &end, 10);
    if (end == pos || *end != '-')
      break;
    pos = end + 1;
    const long nOutputs = std::strtol(pos, &end, 10);
    if (end == pos || (*end && *end != ' ') || nInputs < 0 || nOutputs < 0)
      break;
    pos = end;
    configs.push_back({static_cast<int>(nInputs), static_cast<int>(nOutputs)});
  }
  return static_cast<int>(configs.size());
}

} // namespace iplug
