#pragma once
// The Windows graphics object: finds resources embedded in its module with the Windows resource
// functions, by the file name in upper case ("KNOB@2X.PNG") and the type ("PNG", "TTF").

#include "IGraphics.h"

/** A module handle, declared as Windows declares it. */
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;

/** The handle of the module this code is linked into, defined with the module's resources
 *  (iplug_embed_resources in CMake). */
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
