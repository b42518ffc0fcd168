#include "IGraphicsMac.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace iplug::igraphics {

namespace {

struct BundleTable
{
  std::mutex mutex;
  std::map<std::string, std::filesystem::path> paths;
};

BundleTable& Bundles()
{
  static BundleTable table;
  return table;
}

std::optional<std::filesystem::path> BundlePath(const std::string& bundleID)
{
  BundleTable& bundles = Bundles();
  std::lock_guard lock(bundles.mutex);
  const auto it = bundles.paths.find(bundleID);
  if (it == bundles.paths.end())
    return std::nullopt;
  return it->second;
}

std::optional<std::vector<unsigned char>> ReadFile(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), {});
}

} // namespace

void RegisterBundle(const std::string& bundleID, const std::filesystem::path& bundlePath)
{
  BundleTable& bundles = Bundles();
  std::lock_guard lock(bundles.mutex);
  bundles.paths[bundleID] = bundlePath;
}

std::optional<std::vector<unsigned char>> IGraphicsMac::LoadResource(const std::string& fileName,
                                                                     const std::string&) const
{
  if (const auto bundle = BundlePath(mBundleID))
    if (auto data = ReadFile(*bundle / "Contents" / "Resources" / fileName))
      return data;
  const char* home = std::getenv("HOME");
  if (!home || mSharedResourcesSubPath.empty())
    return std::nullopt;
  return ReadFile(std::filesystem::path(home) / "Music" / mSharedResourcesSubPath / "Resources" / fileName);
}

} // namespace iplug::igraphics
