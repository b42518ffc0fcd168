// quenvara-render: plays a stereo WAV file, or the embedded test signal, through a VST3 bundle as a
// Linux host does (through the module's exports and the VST3 interface only) and writes the result.

#include "StereoBuffer.h"
#include "vst3host/MemoryStream.h"
#include "vst3host/Module.h"
#include "vst3host/PluginInstance.h"
#include "vst3/ustring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// The same size is given to setup as the maximum block, so no process call may be longer.
constexpr int kBlockSize = 512;
constexpr double kTestSignalSeconds = 4.;
constexpr double kTestSignalRate = 44100.;

struct Options
{
  // The build must define QUENVARA_DEFAULT_BUNDLE for this default.
  std::string bundle = QUENVARA_DEFAULT_BUNDLE;
  std::string input;
  std::string output = "quenvara-render.wav";
  std::string preset;
  std::vector<std::pair<std::string, std::string>> settings; // parameter title, value text
  std::string stateOut;
};

const char* const kUsage =
  "usage: quenvara-render [--bundle DIR.vst3] [--preset NAME] [--set NAME=VALUE]... [--input IN.wav]\n"
  "                       [--output OUT.wav] [--state-out FILE]\n"
  "Without --input the embedded test signal is rendered. NAME is a parameter's title, e.g.\n"
  "--set \"L-Width=150\" --set \"#Bands=2-Bands\". --state-out writes the plug-in's state after the\n"
  "render, which quenvara-editor-snapshot draws the editor in.\n";

Options ParseOptions(int argc, char** argv)
{
  Options options;
  for (int i = 1; i < argc; i++)
  {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h")
    {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    // Every option except help takes exactly one value. A trailing flag throws here, and an
    // unknown flag throws only after its value has been consumed.
    if (i + 1 >= argc)
      throw std::runtime_error("unknown or incomplete option " + arg);
    const std::string value = argv[++i];
    if (arg == "--bundle")
      options.bundle = value;
    else if (arg == "--input")
      options.input = value;
    else if (arg == "--output")
      options.output = value;
    else if (arg == "--preset")
      options.preset = value;
    else if (arg == "--state-out")
      options.stateOut = value;
    else if (arg == "--set" && value.find('=') != std::string::npos)
      options.settings.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    else
      throw std::runtime_error("unknown or incomplete option " + arg + " " + value);
  }
  return options;
}

/** Selects a program of the list behind the program-change parameter, as a host's preset menu does. */
void SelectPreset(vst3host::PluginInstance& plugin, vst3host::ParameterChanges& changes, const std::string& name)
{
  // The preset is found by following the program-change parameter's unit to that unit's program
  // list, then matching program names exactly.
  const auto programParam = plugin.parameterWithFlag(ParameterInfo::kIsProgramChange);
  UnitInfo unit{};
  ProgramListInfo list{};
  bool found = false;
  for (int32 u = 0; programParam && plugin.units && u < plugin.units->getUnitCount(); u++)
    found = found || (plugin.units->getUnitInfo(u, unit) == kResultOk && unit.id == programParam->unitId);
  for (int32 l = 0; found && l < plugin.units->getProgramListCount(); l++)
    if (plugin.units->getProgramListInfo(l, list) == kResultOk && list.id == unit.programListId)
    {
      std::string names;
      for (int32 p = 0; p < list.programCount; p++)
      {
        String128 programName{};
        plugin.units->getProgramName(list.id, p, programName);
        if (toString8(programName) == name)
        {
          // The program index maps evenly onto 0 to 1: with 5 programs, p = 2 gives 0.5. A list
          // with a single program gives 0.
          const ParamValue value = list.programCount > 1 ? static_cast<double>(p) / (list.programCount - 1) : 0.;
          changes.add(programParam->id, value);
          // The processor gets the value through changes and the controller gets it directly, so
          // both sides agree before the first block.
          plugin.controller->setParamNormalized(programParam->id, value);
          return;
        }
        // The names are gathered only to list the choices in the error message.
        names += (p ? ", \"" : "\"") + toString8(programName) + "\"";
      }
      throw std::runtime_error("no preset \"" + name + "\"; the presets are " + names);
    }
  // This is reached when there is no program-change parameter, no units interface, no matching
  // unit, or no list with the unit's ID.
  throw std::runtime_error("the plug-in offers no presets");
}

ParamID ApplySetting(vst3host::PluginInstance& plugin, vst3host::ParameterChanges& changes,
                     const std::string& title, const std::string& text)
{
  // The title is looked up and the text is converted into a normalised value by the controller's
  // own parser. The ID is returned so that Render can show the value the plug-in ends up
  // displaying.
  const auto id = plugin.findParameter(title);
  if (!id)
    throw std::runtime_error("no parameter \"" + title + "\"");
  String128 text16{};
  // The text is converted to UTF-16 within String128's 128 units.
  toString16(text.c_str(), text16, 128);
  ParamValue value = 0.;
  if (plugin.controller->getParamValueByString(*id, text16, value) != kResultOk)
    throw std::runtime_error("\"" + text + "\" is not a value of " + title);
  changes.add(*id, value);
  plugin.controller->setParamNormalized(*id, value);
  return *id;
}

struct Rendered
{
  StereoBuffer output;
  std::vector<std::string> settingsShown;
  std::vector<std::string> pluginEditsShown; // values the plug-in set itself and told the host of
  std::vector<char> state;                   // the component's state after the render
};

// The order is: setup and start, one zero-frame flush of the preset and settings, a UI tick, the
// audio in blocks, then reading back the display texts, the edits and the state before stopping.
Rendered Render(const vst3host::Module& module, const PClassInfo& classInfo, const StereoBuffer& input,
                const Options& options)
{
  vst3host::HostContext context;
  vst3host::ComponentHandler handler;
  Rendered result;
  result.output.sampleRate = input.sampleRate;
  for (std::vector<float>& channel : result.output.channels)
    channel.resize(input.frames());

  vst3host::PluginInstance plugin(module.factory(), classInfo.cid, context, handler);
  plugin.setup(input.sampleRate, kBlockSize, kSample32, kOffline);
  plugin.start();

  // Preset and settings go to the processor in a parameter flush before the first block; the UI
  // tick after it lets the plug-in tell the host about the values it derives from them.
  vst3host::ParameterChanges changes;
  if (!options.preset.empty())
    SelectPreset(plugin, changes, options.preset);
  std::vector<ParamID> settingIds;
  for (const auto& [title, text] : options.settings)
    settingIds.push_back(ApplySetting(plugin, changes, title, text));
  // The null buffers and 0 frames carry only the parameter changes, so they reach the processor
  // before any audio.
  plugin.process<float>(nullptr, nullptr, 0, &changes);
  context.runLoop.tick();

  // A four-second test signal of 176400 frames gives 344 full blocks and a final block of 272
  // frames.
  for (int done = 0; done < input.frames(); done += kBlockSize)
  {
    const int n = std::min(kBlockSize, input.frames() - done);
    // The input buffer is const, but the process call takes mutable channel pointers.
    float* in[2] = {const_cast<float*>(input.channels[0].data()) + done,
                    const_cast<float*>(input.channels[1].data()) + done};
    float* out[2] = {result.output.channels[0].data() + done, result.output.channels[1].data() + done};
    handler.sendPerformedEdits(changes);
    plugin.process(in, out, n, &changes);
    context.runLoop.tick();
  }

  // The display texts are read after the whole render, so they show final values. settingIds and
  // options.settings were filled in the same order, so index i pairs them.
  for (size_t i = 0; i < settingIds.size(); i++)
    result.settingsShown.push_back(options.settings[i].first + " = " + plugin.display(settingIds[i]));
  std::vector<ParamID> edited;
  // Only perform calls are kept, each parameter once, in order of its first edit, even if the
  // plug-in performs it in every block.
  for (const auto& edit : handler.takeEdits())
    if (edit.call == vst3host::ComponentHandler::Call::kPerform && std::find(edited.begin(), edited.end(), edit.id) == edited.end())
      edited.push_back(edit.id);
  for (ParamID id : edited)
    result.pluginEditsShown.push_back(plugin.title(id) + " = " + plugin.display(id));
  vst3host::MemoryStream state;
  // The state is taken before stop, while the instance is still processing.
  if (plugin.component->getState(&state) != kResultOk)
    throw std::runtime_error("the plug-in gave no state");
  result.state = state.bytes();
  plugin.stop();
  return result;
}

std::string Describe(const StereoBuffer& buffer)
{
  char text[96];
  const float peak = buffer.peak();
  // Example: a peak of 0.5 prints -6.0 dBFS. Silence prints -inf rather than taking the log of
  // zero.
  std::snprintf(text, sizeof text, "peak %.4f (%.1f dBFS), correlation %+.3f", peak,
                peak > 0.f ? 20. * std::log10(peak) : -INFINITY, buffer.correlation());
  return text;
}

} // namespace

int main(int argc, char** argv)
{
  try
  {
    const Options options = ParseOptions(argc, argv);
    // The input is produced before the bundle is loaded, so a bad input file fails early.
    const StereoBuffer input =
      options.input.empty() ? MakeTestSignal(kTestSignalRate, kTestSignalSeconds) : ReadWav(options.input.c_str());

    vst3host::Module module(options.bundle);
    const PClassInfo classInfo = module.audioModuleClass();
    // Zero-initialising the info leaves vendor an empty string if getFactoryInfo fails, because
    // its result is ignored.
    PFactoryInfo factoryInfo{};
    module.factory()->getFactoryInfo(&factoryInfo);
    const Rendered rendered = Render(module, classInfo, input, options);
    WriteWav(options.output.c_str(), rendered.output);
    if (!options.stateOut.empty())
    {
      std::ofstream file(options.stateOut, std::ios::binary);
      file.write(rendered.state.data(), static_cast<std::streamsize>(rendered.state.size()));
      // The stream's state catches both a failed open and a failed write.
      if (!file)
        throw std::runtime_error("could not write " + options.stateOut);
    }

    // Items are joined with ", ", and an empty list prints "(none)".
    auto list = [](const std::vector<std::string>& items) {
      std::string text;
      for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
      return text.empty() ? std::string("(none)") : text;
    };
    std::printf("Plug-in:  %s by %s (%s)\n", classInfo.name, factoryInfo.vendor, options.bundle.c_str());
    std::printf("Input:    %s\n", options.input.empty() ? "embedded test signal" : options.input.c_str());
    std::printf("Preset:   %s\n", options.preset.empty() ? "(none)" : options.preset.c_str());
    std::printf("Settings: %s\n", list(rendered.settingsShown).c_str());
    std::printf("Adjusted: %s\n", list(rendered.pluginEditsShown).c_str());
    std::printf("Frames:   %d at %.0f Hz\n", input.frames(), input.sampleRate);
    std::printf("In:       %s\n", Describe(input).c_str());
    std::printf("Out:      %s\n", Describe(rendered.output).c_str());
    std::printf("Written:  %s\n", options.output.c_str());
    if (!options.stateOut.empty())
      std::printf("State:    %s\n", options.stateOut.c_str());
    return 0;
  }
  catch (const std::exception& e)
  {
    // Every failure prints its reason followed by the usage and exits with 1; only --help exits 0,
    // from inside parsing.
    std::fprintf(stderr, "quenvara-render: %s\n%s", e.what(), kUsage);
    return 1;
  }
}
