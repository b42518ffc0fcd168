// quenvara-aax-check: loads the Windows Quenvara.aaxplugin as an AAX host does (under wine here),
// registers it through ACFRegisterPlugin into a collection that records every call, and checks the
// description it records; then makes an instance through the registered procedure and renders a
// block with the master bypass off and on, and opens its editor in a window.
//
// Usage: quenvara-aax-check <path of Quenvara.aaxplugin bundle>

#include "aaxhost/HostServices.h"
#include "aaxhost/Instance.h"
#include "aaxhost/Module.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// Counts the failed checks. main turns this count into the exit status, and the run continues
// after each failure.
int gFailures = 0;

void Check(bool ok, const std::string& what)
{
  if (!ok)
  {
    gFailures++;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

// Packs the four characters with the first one in the top byte; for example, "ABCD" gives
// 0x41424344.
constexpr AAX_CTypeID FourChars(const char (&code)[5])
{
  return static_cast<AAX_CTypeID>(code[0]) << 24 | static_cast<AAX_CTypeID>(code[1]) << 16 |
         static_cast<AAX_CTypeID>(code[2]) << 8 | static_cast<AAX_CTypeID>(code[3]);
}

void CheckDescription(const aaxhost::RecordingCollection& collection)
{
  // The registration must make exactly these calls, in this order. The category 512 is the 0x200
  // checked below, and 65538 is the package version 0x00010002.
  const std::vector<std::string> calls = {
    "NewDescriptor", "AddName Quenvara", "AddPackageName Quenvara", "AddName Quenva", "AddPackageName Quenva",
    "AddCategory 512", "AddComponent", "AddProcPtr 0", "AddProcPtr 1", "AddEffect com.Halvestra.aax.Quenvara",
    "SetManufacturerName Hlvs", "SetPackageVersion 65538"};
  Check(collection.calls == calls, "the calls of the description, in order");
  Check(collection.manufacturerName == "Hlvs", "manufacturer name");
  Check(collection.packageVersion == 0x00010002u, "package version");

  const aaxhost::RecordingDescriptor* effect = collection.Effect("com.Halvestra.aax.Quenvara");
  Check(effect != nullptr, "the effect under its ID");
  if (!effect)
    return;
  Check(effect->names == std::vector<std::string>{"Quenvara", "Quenva"}, "effect names");
  Check(effect->categories == std::vector<uint32_t>{0x200}, "category");
  Check(effect->components.size() == 1, "one algorithm component");
  if (effect->components.size() != 1)
    return;
  const AAX_SIPlugSetupInfo& info = effect->components[0].mSetupInfo;
  Check(info.mInputStemFormat == AAX_eStemFormat_Stereo && info.mOutputStemFormat == AAX_eStemFormat_Stereo,
        "stereo stems");
  Check(info.mManufacturerID == FourChars("Hlvs") && info.mProductID == FourChars("qnV7"), "identifiers");
  Check(info.mPluginID == FourChars("IEF1") && info.mAudiosuiteID == FourChars("IEA1"), "plug-in type IDs");
  Check(info.mCanBypass && info.mNeedsTransport && !info.mNeedsInputMIDI && !info.mNeedsOutputMIDI,
        "bypass, transport, no MIDI");
  Check(info.mNumAuxOutputStems == 0 && info.mLatency == 0, "no aux stems, no latency");
  Check(effect->components[0].mRenderProc != nullptr, "render call");
}

void CheckInstance(const aaxhost::RecordingDescriptor& effect)
{
  aaxhost::Controller controller;
  aaxhost::Instance instance(effect, controller);
  Check(instance.Initialize() == AAX_SUCCESS, "initialisation");
  // 192 bytes for 24 values, that is 8 bytes per value.
  Check(instance.Chunk().size() == 192, "chunk of 24 values");

  std::vector<float> left(256), right(256), outLeft(256), outRight(256);
  for (size_t i = 0; i < left.size(); i++)
  {
    left[i] = static_cast<float>(0.5 * std::sin(0.05 * static_cast<double>(i)));
    right[i] = static_cast<float>(0.3 * std::sin(0.11 * static_cast<double>(i)));
  }
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  instance.parameters().UpdateParameterNormalizedValue("5", 1.); // L-Width 200 %
  instance.Render(inputs, outputs, 256);
  // Each render writes into the same output buffers, so each check sees only its own render.
  Check(outLeft != left, "processing changes the signal");
  instance.parameters().UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.);
  instance.Render(inputs, outputs, 256);
  // The bypass is also set to normalised 1 while L-Width stays at 200 %. Exact equality with the
  // input is required, not closeness.
  Check(outLeft == left && outRight == right, "the master bypass passes the signal untouched");
}

/** The editor opens in the host's window as a child window of its size, on a display of the test's
 *  own, and goes when the host takes the window back. */
void CheckEditor(const aaxhost::RecordingDescriptor& effect)
{
  aaxhost::Controller controller;
  aaxhost::Instance instance(effect, controller);
  // Its result is checked in CheckInstance; here only the editor is under test.
  instance.Initialize();
  AAX_IEffectGUI* gui = instance.gui();
  // A frameless STATIC popup gives a ready-made window class, and its client area equals the 881 x
  // 440 it is given.
  HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 881, 440, nullptr, nullptr, nullptr,
                              nullptr);
  Check(gui && gui->SetViewContainer(host) == AAX_SUCCESS, "the editor opens in the host's window");
  // GW_CHILD yields the first child, so this finds the editor only if the editor is the host's
  // sole or first child window.
  HWND editor = GetWindow(host, GW_CHILD);
  RECT r{};
  GetClientRect(editor, &r);
  Check(editor && r.right == 881 && r.bottom == 440, "as a child window of 881 x 440");
  AAX_Point size{};
  Check(gui && gui->GetViewSize(&size) == AAX_SUCCESS && size.horz == 881.f && size.vert == 440.f, "view size");
  if (gui)
    gui->SetViewContainer(nullptr);
  Check(!IsWindow(editor), "the editor's window goes with the view container");
  DestroyWindow(host);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::printf("usage: quenvara-aax-check <Quenvara.aaxplugin>\n");
    // Exit codes: 2 for wrong usage, 1 for an exception or any failed check, 0 when every check
    // passed.
    return 2;
  }
  try
  {
    aaxhost::RecordingHostServices services;
    aaxhost::Module module(argv[1], &services);
    aaxhost::RecordingCollection collection;
    Check(module.Register(&collection) == AAX_SUCCESS, "registration result");
    // Registration should leave no assertion report or trace with the host services.
    Check(services.reports.empty() && services.traces.empty(), "no assertion report, no trace");
    CheckDescription(collection);
    // The effect is looked up again so that the instance and editor checks run only when the
    // description contains it, even after failed description checks.
    if (const aaxhost::RecordingDescriptor* effect = collection.Effect("com.Halvestra.aax.Quenvara"))
    {
      CheckInstance(*effect);
      CheckEditor(*effect);
    }
  }
  catch (const std::exception& e)
  {
    // Any std::exception thrown while loading, registering or checking ends the run as one
    // failure.
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
  std::printf(gFailures ? "%d checks failed\n" : "all checks passed\n", gFailures);
  return gFailures ? 1 : 0;
}
