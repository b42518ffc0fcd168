// quenvara-vst2-reference: the Linux side of the Windows check. Runs the VST2 session on the Linux
// plug-in through its exports, as a Linux host does, and draws the editor with the Linux build;
// writes both into a folder for quenvara-vst2-check to compare the Windows DLL with.

#include "EditorRender.h"
#include "Vst2Session.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <Quenvara.so> <folder>\n", argv[0]);
    return 2;
  }
  void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  const auto entry = module ? reinterpret_cast<Vst2Entry>(dlsym(module, "VSTPluginMain")) : nullptr;
  if (!entry)
  {
    std::fprintf(stderr, "%s: no VSTPluginMain\n", argv[1]);
    return 1;
  }
  const std::string folder = argv[2];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!WriteTranscript(RunSession(entry), folder) || !WritePNG(RenderEditor(), (folder + "/editor-linux.png").c_str()))
  {
    std::fprintf(stderr, "cannot write into %s\n", argv[2]);
    return 1;
  }
  return 0;
}
