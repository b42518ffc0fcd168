#pragma once
// The macOS graphics object: finds resource files in the Resources folder of the bundle with its
// bundle identifier, failing that in ~/Music/<shared-resources sub-path>/Resources.

#include "IGraphics.h"

#include <filesystem>
#include <string>

namespace iplug::igraphics {

/** Stands in for the system's table of loaded bundles: a host or a test registers a bundle folder
 *  under its identifier. An identifier not registered names the bundle this code's own module was
 *  loaded from, when it lies in one (a VST3 bundle in a Linux host). */
void RegisterBundle(const std::string& bundleID, const std::filesystem::path& bundlePath);

class IGraphicsMac : public IGraphics
{
public:
  using IGraphics::IGraphics;

  void SetBundleID(const char* bundleID) { mBundleID = bundleID; }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  void SetSharedResourcesSubPath(const char* subPath) { mSharedResourcesSubPath = subPath; }
  const char* GetSharedResourcesSubPath() const { return mSharedResourcesSubPath.c_str(); }

protected:
  std::optional<std::vector<unsigned char>> LoadResource(const std::string& fileName,
                                                         const std::string& type) const override;

private:
  std::string mBundleID, mSharedResourcesSubPath;
};

} // namespace iplug::igraphics
