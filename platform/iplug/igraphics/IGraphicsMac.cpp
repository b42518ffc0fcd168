/*
 * Finds resource files for the macOS graphics object on disk. A process-wide table, guarded by a
 * mutex, maps bundle identifiers to folders. RegisterBundle fills the table, and LoadResource
 * looks up its own identifier there. When that identifier is not registered, it falls back to the
 * bundle holding this module. The file is read from that bundle's Contents/Resources, and if that
 * fails, from the shared-resources folder under the home directory's Music folder.
 */
#include "IGraphicsMac.h"

#include <cstdlib>
#if !defined _WIN32
  #include <dlfcn.h>
#endif
#include <fstream>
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

/** The bundle folder this code was loaded from, when it is a module inside a bundle laid out as
 *  Linux hosts load it: <bundle>/Contents/<machine>-linux/<name>.so. */
std::optional<std::filesystem::path> OwnBundle()
{
#if defined _WIN32
  return std::nullopt; // a Windows module carries its resources inside itself
#else
  Dl_info info{};
  // dladdr on a function of this module gives the path of the shared object that contains it.
  if (!dladdr(reinterpret_cast<void*>(&OwnBundle), &info) || !info.dli_fname)
    return std::nullopt;
  std::error_code error;
  // canonical resolves links so the parent folders are the real layout; for example
  // /x/Plug.vst3/Contents/x86_64-linux/Plug.so gives /x/Plug.vst3.
  const std::filesystem::path module = std::filesystem::canonical(info.dli_fname, error);
  const std::filesystem::path machineDir = module.parent_path();
  if (error || !machineDir.filename().string().ends_with("-linux") || machineDir.parent_path().filename() != "Contents")
    return std::nullopt;
  return machineDir.parent_path().parent_path();
#endif
}

std::optional<std::filesystem::path> BundlePath(const std::string& bundleID)
{
  BundleTable& bundles = Bundles();
  std::lock_guard lock(bundles.mutex);
  const auto it = bundles.paths.find(bundleID);
  if (it == bundles.paths.end())
    return OwnBundle();
  return it->second;
}

std::optional<std::vector<unsigned char>> ReadFile(const std::filesystem::path& path)
{
  // Opening at the end makes tellg report the file size, and the read then starts again from
  // offset 0.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file)
    return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0)
    return std::nullopt;
  std::vector<unsigned char> data(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
    return std::nullopt;
  return data;
}

} // namespace

void RegisterBundle(const std::string& bundleID, const std::filesystem::path& bundlePath)
{
  BundleTable& bundles = Bundles();
  std::lock_guard lock(bundles.mutex);
  // Registering an identifier again replaces its folder.
  bundles.paths[bundleID] = bundlePath;
}

std::optional<std::vector<unsigned char>> IGraphicsMac::LoadResource(const std::string& fileName,
                                                                     const std::string&) const
{
  // The type is not used here; files are found by name alone. The shared folder is tried both when
  // there is no bundle and when the file is missing from it.
  if (const auto bundle = BundlePath(mBundleID))
    if (auto data = ReadFile(*bundle / "Contents" / "Resources" / fileName))
      return data;
  // With HOME unset or no sub-path set there is no second place to look.
  const char* home = std::getenv("HOME");
  if (!home || mSharedResourcesSubPath.empty())
    return std::nullopt;
  return ReadFile(std::filesystem::path(home) / "Music" / mSharedResourcesSubPath / "Resources" / fileName);
}

} // namespace iplug::igraphics
