/*
 * Copies a resource embedded in the module set by SetWinModuleHandle into a new vector. The
 * resource is looked up by the upper-cased file name and the given type. A missing handle, no
 * match or a failed lock each give nullopt.
 */
#include "IGraphicsWin.h"

#if defined _WIN32
  #define WIN32_LEAN_AND_MEAN
  #include <windows.h>
#else
  #include "WinResources.h"
#endif

#include <cctype>

namespace iplug::igraphics {

std::optional<std::vector<unsigned char>> IGraphicsWin::LoadResource(const std::string& fileName,
                                                                     const std::string& type) const
{
  if (!mHInstance)
    return std::nullopt;
  std::string name = fileName;
  for (char& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const HRSRC resource = FindResourceA(mHInstance, name.c_str(), type.c_str());
  if (!resource)
    return std::nullopt;
  const auto* data = static_cast<const unsigned char*>(LockResource(::LoadResource(mHInstance, resource)));
  if (!data)
    return std::nullopt;
  return std::vector<unsigned char>(data, data + SizeofResource(mHInstance, resource));
}

} // namespace iplug::igraphics
