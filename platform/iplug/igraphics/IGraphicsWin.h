#pragma once
// The Windows graphics object: finds resources embedded in its module, by the file name in upper
// case ("KNOB@2X.PNG") and the type ("PNG", "TTF").

#include "IGraphics.h"

#include <cstddef>

namespace iplug::igraphics {

/** One file embedded in a module, the stand-in for a Windows resource. */
struct EmbeddedResource
{
  const char* name;
  const char* type;
  const unsigned char* data;
  std::size_t size;
};

/** What a module handle gives access to: the module's resource table. */
struct ModuleResources
{
  const EmbeddedResource* resources;
  int count;
};

} // namespace iplug::igraphics

using HINSTANCE = const iplug::igraphics::ModuleResources*;

/** The handle of the module this code is linked into, defined by the module's generated resource
 *  table (iplug_embed_resources in CMake). */
extern HINSTANCE gHINSTANCE;

namespace iplug::igraphics {

class IGraphicsWin : public IGraphics
{
public:
  using IGraphics::IGraphics;

  void SetWinModuleHandle(HINSTANCE instance) { mHInstance = instance; }
  HINSTANCE GetWinModuleHandle() const { return mHInstance; }

protected:
  std::optional<std::vector<unsigned char>> LoadResource(const std::string& fileName,
                                                         const std::string& type) const override;

private:
  HINSTANCE mHInstance = nullptr;
};

} // namespace iplug::igraphics
