// Parameter values through every way they come in: normalised with a block and on the controller,
// plain values converted by the controller, host text, and text typed into the editor's value
// entry (or an item picked from a switch's menu), on any parameter id, in any order. After each:
// every parameter in range, the caches equal to the parameters, the crossover rule.
// A step: the path (one byte), the parameter id and the path's fields (HostInput.h, ByteReader.h).

#include "Check.h"
#include "HostInput.h"
#include "Vst3Instance.h"
#include "iplug/igraphics/IControl.h"
#include "iplug/igraphics/IGraphics.h"
#include "iplug/igraphics/IGraphicsMac.h"
#include "vst3/ustring.h"
#include "vst3host/MemoryStream.h"

#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using iplug::igraphics::IControl;
using iplug::igraphics::IGraphics;

namespace {

enum Path
{
  kBlock,      // normalised, with a block on the audio thread
  kController, // normalised, on the controller (reaches the editor side)
  kPlain,      // a plain value (eight bytes) the controller converts, then with a block
  kHostText,   // text the controller reads, then with a block
  kValueEntry, // typed into the editor, or picked from its menu
  kTick,       // the UI thread's tick
  kNumPaths
};

// Opening the editor reads and decodes its images, far slower than an input's steps: one instance
// with its editor open serves every input, and each input starts from the saved defaults.
class Session
{
public:
  Session()
  {
    iplug::igraphics::RegisterBundle(quenvara::kBundleID, QUENVARA_VST3_BUNDLE);
    mInstance.plug().OpenWindow(nullptr);
    fuzz::Require(ui(), "the editor opens");
    fuzz::Require(host().component->getState(&mDefaults) == kResultOk, "getState");
  }

  void Restart()
  {
    host().controller->setParamNormalized(fuzz::kPresetParam, 0.);
    mDefaults.rewind();
    fuzz::Require(host().component->setState(&mDefaults) == kResultOk, "the defaults restored");
    mInstance.tick();
  }

  void WithBlock(ParamID id, ParamValue normalized)
  {
    vst3host::ParameterChanges changes;
    changes.add(id, normalized);
    float l[kFrames] = {}, r[kFrames] = {};
    float* channels[] = {l, r};
    host().process(channels, channels, kFrames, &changes);
  }

  void Step(fuzz::ByteReader& input)
  {
    const int path = input.Choice(kNumPaths);
    const ParamID id = fuzz::TakeParamID(input);
    switch (path)
    {
      case kBlock: WithBlock(id, fuzz::TakeNormalized(input)); break;
      case kController: host().controller->setParamNormalized(id, fuzz::TakeNormalized(input)); break;
      case kPlain:
      {
        const ParamValue normalized = host().controller->plainParamToNormalized(id, input.Take<double>());
        if (id < kNumParams)
          fuzz::Require(normalized >= 0. && normalized <= 1., "a plain value converts into 0 to 1");
        WithBlock(id, normalized);
        break;
      }
      case kHostText: HostText(id, input.TakeString()); break;
      case kValueEntry: ValueEntry(static_cast<int>(id), input); break;
      case kTick: mInstance.tick(); break;
    }
    fuzz::RequireInvariants(mInstance.plug());
  }

private:
  static constexpr int kFrames = 32;

  vst3host::PluginInstance& host() { return mInstance.host(); }
  IGraphics* ui() { return mInstance.plug().GetUI(); }

  /** The bytes as UTF-16 code units (little-endian), any of them, ending in a zero. */
  void HostText(ParamID id, const std::string& bytes)
  {
    std::vector<char16> text(bytes.size() / 2 + 1, 0);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      text[i / 2] = static_cast<char16>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    ParamValue normalized = -1.;
    if (host().controller->getParamValueByString(id, text.data(), normalized) != kResultOk)
      return;
    fuzz::Require(normalized >= 0. && normalized <= 1., "host text reads as 0 to 1");
    WithBlock(id, normalized);

    // What the plug-in shows, it reads back.
    String128 shown{};
    fuzz::Require(host().controller->getParamStringByValue(id, normalized, shown) == kResultOk, "the value's text");
    ParamValue again = -1.;
    fuzz::Require(host().controller->getParamValueByString(id, shown, again) == kResultOk, "the shown text reads back");
  }

  /** A double-click on the parameter's control, then the text typed or the menu item picked. */
  void ValueEntry(int paramIdx, fuzz::ByteReader& input)
  {
    IControl* control = nullptr;
    ui()->ForControlWithParam(paramIdx, [&](IControl& c) { control = &c; });
    if (!control)
      return;
    ui()->OnMouseDblClick(control->GetRECT().MW(), control->GetRECT().MH(), {.L = true});
    if (ui()->GetTextEntry())
      ui()->SetControlValueAfterTextEdit(input.TakeString().c_str());
    else if (ui()->GetPopupMenu())
      ui()->SetControlValueAfterPopupMenu(input.Take<int8_t>());
  }

  fuzz::Vst3Instance mInstance;
  vst3host::MemoryStream mDefaults;
};

} // namespace

namespace {
Session* gSession = nullptr;
}

// Before the first input, so that opening the editor counts towards no input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  static Session session;
  gSession = &session;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzz::ByteReader input(data, size);
  gSession->Restart();
  while (!input.AtEnd())
    gSession->Step(input);
  return 0;
}
