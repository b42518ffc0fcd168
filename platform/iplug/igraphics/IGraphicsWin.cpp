#include "IGraphicsWin.h"

#include <cctype>
#include <cstring>

namespace iplug::igraphics {

std::optional<std::vector<unsigned char>> IGraphicsWin::LoadResource(const std::string& fileName,
                                                                     const std::string& type) const
{
  if (!mHInstance)
    return std::nullopt;
  std::string name = fileName;
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 0; i < mHInstance->count; i++)
  {
    const EmbeddedResource& res = mHInstance->resources[i];
    if (name == res.name && type == res.type)
      return std::vector<unsigned char>(res.data, res.data + res.size);
  }
  return std::nullopt;
}

} // namespace iplug::igraphics
