// quenvara-vst2-check: loads the Windows Quenvara.dll as a VST2 host does (under wine here) and
// checks it: the record that each export returns, the exports' ordinals, creation from several
// threads at once, the editor's resources in the module, and the session that
// quenvara-vst2-reference ran on the Linux plug-in, whose texts must match and whose processed
// signal must agree within 1e-6. The editor drawn by the Windows build of the plug-in must match
// the Linux drawing nearly pixel for pixel.

#include "Checks.h"
#include "EditorRender.h"
#include "Vst2Session.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The names come in program order, so index 4 here is the session's kSessionProgram.
const char* const kProgramNames[] = {"Default", "Safe Track", "2-Band Safe", "3-Band Safe",
                                     "Vinyl Prep", "WideNSolid", "Max Wide"};

void CheckRecord(const AEffect* e, const std::string& exportName)
{
  const std::string of = " of the record from " + exportName;
  Check(e->magic == kEffectMagic, "magic" + of);
  Check(e->dispatcher && e->process && e->setParameter && e->getParameter && e->processReplacing &&
          e->processDoubleReplacing, "entry functions" + of);
  Check(e->numPrograms == 7, "program count" + of);
  Check(e->numParams == 24, "parameter count" + of);
  Check(e->numInputs == 2 && e->numOutputs == 2, "channel counts" + of);
  Check(e->flags == 0x1011, "flags" + of);
  // The fields a host owns must start out zero or null.
  Check(e->resvd1 == 0 && e->resvd2 == 0 && e->user == nullptr, "host fields" + of);
  Check(e->initialDelay == 0 && e->realQualities == 0 && e->offQualities == 0, "delay and qualities" + of);
  Check(e->ioRatio == 1.f, "I/O ratio" + of);
  Check(e->object != nullptr, "object" + of);
  Check(e->uniqueID == VstFourChars("qnV7"), "unique ID" + of);
  Check(e->version == 1020, "version" + of);
  // Every byte of the reserved array must be zero.
  Check(std::all_of(std::begin(e->future), std::end(e->future), [](char c) { return c == 0; }), "reserved bytes" + of);
}

void CheckExports(HMODULE dll, Vst2Entry pluginMain, Vst2Entry legacyMain)
{
  // Looking an export up by ordinal must yield the same address as looking it up by name.
  Check(Export(dll, MAKEINTRESOURCEA(1)) == pluginMain,
        "VSTPluginMain is ordinal 1");
  Check(Export(dll, MAKEINTRESOURCEA(2)) == legacyMain, "main is ordinal 2");
  // Ordinal 3 must not resolve, which means the module exports nothing beyond the first two
  // ordinals.
  Check(Export(dll, MAKEINTRESOURCEA(3)) == nullptr, "nothing more is exported");
  for (const auto& [name, entry] : {std::pair{"VSTPluginMain", pluginMain}, std::pair{"main", legacyMain}})
  {
    AEffect* first = entry(SessionHostCallback);
    AEffect* second = entry(SessionHostCallback);
    // Two calls of the same export must return two separate records.
    Check(first && second && first != second, std::string("a new record from each call of ") + name);
    // Without both records the checks skip to the next export and close nothing.
    if (!first || !second)
      continue;
    CheckRecord(first, name);
    CheckRecord(second, name);
    for (AEffect* e : {first, second})
      e->dispatcher(e, effClose, 0, 0, nullptr, 0.f);
  }
}

/** Hosts create instances from several threads at once: the entry point's Windows lock lets one
 *  construction run at a time, and every thread gets a record of its own. */
void CheckCreationFromThreads(Vst2Entry pluginMain)
{
  constexpr int kThreads = 8;
  std::vector<AEffect*> effects(kThreads);
  std::vector<std::thread> threads;
  for (AEffect*& effect : effects)
    threads.emplace_back([&effect, pluginMain] { effect = pluginMain(SessionHostCallback); });
  for (std::thread& thread : threads)
    thread.join();
  std::vector<AEffect*> distinct = effects;
  // std::unique returns end only when no two neighbours are equal. On the sorted copy this means
  // all 8 records differ; null results are checked separately.
  std::sort(distinct.begin(), distinct.end());
  Check(std::find(effects.begin(), effects.end(), nullptr) == effects.end() &&
          std::unique(distinct.begin(), distinct.end()) == distinct.end(),
        "a record of its own for each of 8 threads creating at once");
  // Records that were made are checked and closed even when the distinctness check failed.
  for (AEffect* effect : effects)
    if (effect)
    {
      CheckRecord(effect, "VSTPluginMain on one of 8 threads");
      effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
    }
}

/** The module carries each image and the font as a resource of its upper-case name and type, with
 *  the same bytes as this program's own copy. */
void CheckResources(HMODULE dll)
{
  const char* const kImages[] = {"BACKGROUND", "CORRMETER", "WIDTHMETER", "METERMASK", "BASSOVL", "XOVEROVL",
                                 "WIDTHKNOB", "WIDTHKNOBBKG", "KNOB", "TRIMKNOB", "LIMITERBTN"};
  std::vector<std::pair<std::string, std::string>> resources;
  for (const char* image : kImages)
    resources.emplace_back(std::string(image) + "@2X.PNG", "PNG");
  resources.emplace_back("POPPINS-MEDIUM.TTF", "TTF");
  for (const auto& [name, type] : resources)
  {
    const auto bytes = [&](HMODULE module) -> std::string {
      HRSRC res = FindResourceA(module, name.c_str(), type.c_str());
      const char* data = res ? static_cast<const char*>(LockResource(LoadResource(module, res))) : nullptr;
      // A missing resource gives an empty string.
      return data ? std::string(data, SizeofResource(module, res)) : std::string();
    };
    const std::string inDll = bytes(dll);
    // Two missing resources would compare equal as empty strings, so the module's copy must also
    // be non-empty.
    Check(!inDll.empty(), name + " is a resource of the module");
    // A null module handle means this executable, whose own copy of each resource is the
    // reference.
    Check(inDll == bytes(GetModuleHandleA(nullptr)), name + " holds the resource file");
  }
}

void CheckSession(Vst2Entry entry, const Transcript& reference, const std::string& exportName)
{
  const Transcript t = RunSession(entry);
  const std::string from = " (instance from " + exportName + ")";
  const size_t n = std::min(t.lines.size(), reference.lines.size());
  const auto mismatch = std::mismatch(t.lines.begin(), t.lines.begin() + static_cast<std::ptrdiff_t>(n),
                                      reference.lines.begin());
  // All lines must match and the counts must be equal. The message quotes the first mismatch; when
  // only the counts differ, it quotes the first extra line of this session, against an empty
  // reference text when the reference has no line there.
  Check(t.lines.size() == reference.lines.size() && mismatch.first == t.lines.begin() + static_cast<std::ptrdiff_t>(n),
        "texts and values as on Linux" + from +
          (mismatch.first != t.lines.end() ? ": \"" + *mismatch.first + "\" where Linux has \"" +
                                               (mismatch.second != reference.lines.end() ? *mismatch.second : "") + "\""
                                           : ""));
  const auto programs = std::find(t.lines.begin(), t.lines.end(), "programs");
  // More than 7 lines from the heading onward ensures that the seven names exist before they are
  // compared.
  Check(programs != t.lines.end() && t.lines.end() - programs > 7 &&
          std::equal(std::begin(kProgramNames), std::end(kProgramNames), programs + 1),
        "program names" + from);
  // "0.25" is how Value writes kStoredValue, so this line appears only if the edited value was
  // there on return.
  Check(std::find(t.lines.begin(), t.lines.end(), "back: 0.25") != t.lines.end(),
        "the program left keeps its edited value" + from);

  Check(t.output.size() == reference.output.size(), "processed frames" + from);
  double maxDiff = 0.;
  // Differences are taken over the common length only; a difference in size has already been
  // reported above.
  for (size_t i = 0; i < std::min(t.output.size(), reference.output.size()); i++)
    maxDiff = std::max(maxDiff, std::fabs(static_cast<double>(t.output[i]) - static_cast<double>(reference.output[i])));
  // The difference is measured in double, so float rounding in the subtraction does not hide a
  // difference.
  Check(maxDiff <= 1e-6, "processed signal within 1e-6 of Linux's" + from);
  std::printf("processed signal%s: %zu samples, largest difference from Linux %.3g\n", from.c_str(),
              t.output.size(), maxDiff);
}

void CheckRender(const std::string& referenceFolder, const std::string& outputFolder)
{
  const std::string windowsPath = outputFolder + "/editor-windows.png";
  Check(WritePNG(RenderEditor(), windowsPath.c_str()), "editor drawn into " + windowsPath);
  // The Windows drawing is read back from its PNG, so both images have made the same trip through
  // a PNG file before they are compared.
  const Image windows = ReadPNG(windowsPath.c_str());
  const Image onLinux = ReadPNG((referenceFolder + "/editor-linux.png").c_str());
  Check(!onLinux.pixels.empty() && windows.width == onLinux.width && windows.height == onLinux.height,
        "editor drawn at the Linux size");
  // Compare walks the pixels by index, which lines up the two images' rows only when their sizes
  // match.
  if (windows.width != onLinux.width || windows.height != onLinux.height)
    return;
  const ImageDifference difference = Compare(windows, onLinux);
  std::printf("editor: %zu of %zu pixels differ from the Linux drawing, by at most %d of 255 in a channel\n",
              difference.differing, windows.pixels.size(), difference.maxChannel);
  // For example, out of 400,000 pixels at most 400 may differ, whatever the size of each
  // difference.
  Check(difference.differing * 1000 <= windows.pixels.size(), "at most one pixel in a thousand differs from Linux's");
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::fprintf(stderr, "usage: %s <Quenvara.dll> <reference folder> <output folder>\n", argv[0]);
    return 2;
  }
  // A failed load is reported with the system's error code, and no check runs.
  HMODULE dll = LoadLibraryA(argv[1]);
  if (!dll)
  {
    std::printf("FAILED: cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  const auto pluginMain = Export(dll, "VSTPluginMain");
  const auto legacyMain = Export(dll, "main");
  const std::optional<Transcript> reference = ReadTranscript(argv[2]);
  if (!pluginMain || !legacyMain || !reference)
  {
    // A missing reference is named before missing exports, because either one alone stops the run.
    std::printf("FAILED: %s\n", !reference ? "no reference from the Linux plug-in" : "VSTPluginMain and main not exported");
    return 1;
  }
  CheckExports(dll, pluginMain, legacyMain);
  CheckCreationFromThreads(pluginMain);
  CheckResources(dll);
  // Each export runs a full session of its own, so both kinds of instance must match the same
  // reference.
  CheckSession(pluginMain, *reference, "VSTPluginMain");
  CheckSession(legacyMain, *reference, "main");
  CheckRender(argv[2], argv[3]);
  // The module is released only after every instance it made has been closed.
  FreeLibrary(dll);
  std::printf("%s\n", gFailures ? "Windows DLL check failed" : "Windows DLL check passed");
  return gFailures ? 1 : 0;
}
