// What a host may get wrong: every bad call has a defined answer, writes nothing out of bounds and
// changes nothing beyond what the valid call it resembles would change.

#include "Vst2Fixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>

namespace vst2test {
namespace {

using BadInputTest = Vst2Test;

constexpr int kBlockSize = 256;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One case for the first test: name labels the trace, bad is run on one instance and must return
// answer, and same is run on the twin instance as the call whose effects the bad one may match.
struct BadCall
{
  const char* name;
  std::function<VstIntPtr(Instance&)> bad;
  VstIntPtr answer;
  /** The valid call with the same effect; none when the bad call must change nothing. */
  std::function<void(Instance&)> same = [](Instance&) {};
};

// Two instances set up alike, one given the bad call and the other its valid counterpart, must
// then hold the same values and process alike, and the host must hear nothing of the bad call.
TEST_F(BadInputTest, EachBadCallChangesNoMoreThanItsValidCounterpart)
{
  // A writable text, captured by reference by the parameter-24 case, the only case here that hands
  // the plug-in text.
  char text[] = "150";
  // Every case must answer 0. Cases without a counterpart must leave the instance as it was; a
  // value above 1 must act as 1 and one below 0 as 0; a repeated suspend or resume must act as a
  // single one.
  const BadCall calls[] = {
    {"sample rate 0", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, 0.f); }, 0},
    {"negative sample rate", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, -48000.f); }, 0},
    {"sample rate NaN", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, kNaN); }, 0},
    {"infinite sample rate", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, kInf); }, 0},
    {"sample rate zero in single precision", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, 1e-40f); }, 0},
    {"sample rate 10 Hz", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, 10.f); }, 0},
    {"sample rate 1e30 Hz", [](Instance& p) { return p.dispatch(effSetSampleRate, 0, 0, nullptr, 1e30f); }, 0},
    {"block size 0", [](Instance& p) { return p.dispatch(effSetBlockSize, 0, 0); }, 0},
    {"negative block size", [](Instance& p) { return p.dispatch(effSetBlockSize, 0, -512); }, 0},
    {"block size beyond 32 bits", [](Instance& p) { return p.dispatch(effSetBlockSize, 0, VstIntPtr{1} << 40); }, 0},
    {"parameter -1", [](Instance& p) { p.setParameter(-1, 0.9f); return VstIntPtr{0}; }, 0},
    {"parameter 24", [](Instance& p) { p.setParameter(kNumParams, 0.9f); return VstIntPtr{0}; }, 0},
    {"NaN value", [](Instance& p) { p.setParameter(kLWidth, kNaN); return VstIntPtr{0}; }, 0},
    {"infinite value", [](Instance& p) { p.setParameter(kLWidth, kInf); return VstIntPtr{0}; }, 0},
    {"value above 1", [](Instance& p) { p.setParameter(kLWidth, 7.f); return VstIntPtr{0}; }, 0,
     [](Instance& p) { p.setParameter(kLWidth, 1.f); }},
    {"value below 0", [](Instance& p) { p.setParameter(kIOTrim, -3.f); return VstIntPtr{0}; }, 0,
     [](Instance& p) { p.setParameter(kIOTrim, 0.f); }},
    {"text for parameter 24", [&](Instance& p) { return p.dispatch(effString2Parameter, kNumParams, 0, text); }, 0},
    {"no text", [](Instance& p) { return p.dispatch(effString2Parameter, kLWidth, 0, nullptr); }, 0},
    {"program 7", [](Instance& p) { return p.dispatch(effSetProgram, 0, kNumPresets); }, 0},
    {"program -1", [](Instance& p) { return p.dispatch(effSetProgram, 0, -1); }, 0},
    {"no program name", [](Instance& p) { return p.dispatch(effSetProgramName, 0, 0, nullptr); }, 0},
    {"second suspend", [](Instance& p) { p.dispatch(effMainsChanged, 0, 0); return p.dispatch(effMainsChanged, 0, 0); },
     0, [](Instance& p) { p.dispatch(effMainsChanged, 0, 0); }},
    {"resume twice", [](Instance& p) { p.dispatch(effMainsChanged, 0, 1); return p.dispatch(effMainsChanged, 0, 1); }, 0,
     [](Instance& p) { p.dispatch(effMainsChanged, 0, 1); }},
    {"second open", [](Instance& p) { return p.dispatch(effOpen); }, 0},
    {"unknown precision", [](Instance& p) { return p.dispatch(effSetProcessPrecision, 0, 2); }, 0},
  };

  // Each case gets two new instances, so no case's leftovers reach the next.
  for (const BadCall& call : calls)
  {
    SCOPED_TRACE(call.name);
    auto plugin = MakeStarted(48000.f, kBlockSize);
    auto valid = MakeStarted(48000.f, kBlockSize);
    // Both get the same width, so a bad call that resets or overwrites it shows in the comparison
    // of values.
    plugin->setParameter(kLWidth, 0.8f);
    valid->setParameter(kLWidth, 0.8f);
    // The suspend comes before the bad call, so "second suspend" really is a second one, and
    // "resume twice" starts from suspended.
    plugin->dispatch(effMainsChanged, 0, 0); // the own ticks stop: the calls to the host are this test's
    valid->dispatch(effMainsChanged, 0, 0);
    // Clears the host calls recorded so far, so the check below sees only what the bad call and
    // the idle tick caused.
    TakeCalls();

    EXPECT_EQ(call.bad(*plugin), call.answer);
    call.same(*valid);
    // An idle tick gives any change the bad call left pending the chance to reach the host before
    // the check.
    plugin->idle();
    EXPECT_TRUE(TakeCalls().empty()) << "the host hears nothing";
    EXPECT_EQ(Values(*plugin), Values(*valid));
    EXPECT_EQ(plugin->dispatch(effGetProgram), valid->dispatch(effGetProgram));

    // The processed output must be bit-identical, which also catches a bad call that changed
    // filter state without changing any value.
    Stereo<float> in(2000), out(2000), expected(2000);
    Process(*plugin, in, out, kBlockSize);
    Process(*valid, in, expected, kBlockSize);
    EXPECT_TRUE(out == expected);
  }
}

// Opcodes the plug-in handles; the second test does not require these to answer 0 or leave a
// buffer untouched.
const std::set<VstInt32> kAnswered = {effOpen, effClose, effSetProgram, effGetProgram, effSetProgramName,
  effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName, effSetSampleRate, effSetBlockSize,
  effMainsChanged, effEditGetRect, effEditOpen, effEditClose, effEditIdle, effCanBeAutomated, effString2Parameter,
  effGetProgramNameIndexed, effGetPlugCategory, effGetEffectName, effGetVendorString, effGetProductString,
  effGetVendorVersion, effGetVstVersion, effSetProcessPrecision};

// Opcodes the plug-in does not know answer 0 and touch no buffer; every opcode it knows takes a
// missing buffer without harm.
TEST_F(BadInputTest, EveryOpcodeWithAndWithoutABuffer)
{
  // Suspended first, as in the first test, so the only host calls are those the opcodes cause.
  auto plugin = MakeStarted(44100.f, kBlockSize);
  plugin->dispatch(effMainsChanged, 0, 0);
  const std::vector<float> values = Values(*plugin);
  TakeCalls();
  // The range runs past the interface's opcodes on both sides, so unknown opcodes are covered as
  // well as known ones.
  for (VstInt32 opcode = -2; opcode < 200; opcode++)
  {
    // These four change the instance's life or state when called bare, which the value and call
    // checks after the loop would then report.
    if (opcode == effClose || opcode == effMainsChanged || opcode == effSetProgram || opcode == effOpen)
      continue;
    SCOPED_TRACE(opcode);
    // Each opcode gets a null buffer at an index below, inside and past the parameter range;
    // surviving is the check.
    for (VstInt32 index : {-1, 0, kNumParams})
      plugin->dispatch(opcode, index, 0, nullptr, 0.f);
    if (kAnswered.count(opcode))
      continue;
    // The 'x' fill shows any byte the call writes.
    char buffer[512];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(plugin->dispatch(opcode, 0, 0, buffer, 0.f), 0);
    EXPECT_EQ(std::count(buffer, buffer + sizeof buffer, 'x'), static_cast<long>(sizeof buffer));
  }
  // After every opcode, the values must be as before and the host must have been told nothing.
  EXPECT_EQ(Values(*plugin), values);
  EXPECT_TRUE(TakeCalls().empty());
}

// maxChars is the longest text allowed for that opcode, not counting its terminator.
struct LengthCase
{
  VstInt32 opcode;
  VstInt32 index;
  size_t maxChars;
};

// Each text is cut to the length the interface gives for it, and terminated; the buffer's bytes
// after that stay as the host left them.
TEST_F(BadInputTest, TextsStayWithinTheirLengths)
{
  const LengthCase cases[] = {
    {effGetParamName, kLRelease, 24}, {effGetParamLabel, kLWidth, 8},         {effGetParamDisplay, kOutput, 8},
    {effGetProgramName, 0, 24},       {effGetProgramNameIndexed, 1, 24},     {effGetEffectName, 0, 32},
    {effGetVendorString, 0, 64},      {effGetProductString, 0, 64},
  };
  auto plugin = MakePlugin();
  // A 29-character name, longer than the 24 the program name allows, so the program-name cases
  // test the cut.
  plugin->dispatch(effSetProgramName, 0, 0, const_cast<char*>("Thirty characters of a name.."));
  for (const LengthCase& c : cases)
  {
    SCOPED_TRACE(c.opcode);
    // Larger than every limit in the table, so a text written too long stays inside the buffer and
    // fails the check below.
    char buffer[128];
    std::memset(buffer, 'x', sizeof buffer);
    plugin->dispatch(c.opcode, c.index, 0, buffer);
    // strnlen stops at the buffer's end, so an unterminated text gives 128 and fails the limit.
    const size_t length = strnlen(buffer, sizeof buffer);
    EXPECT_LE(length, c.maxChars);
    EXPECT_GT(length, 0u);
    // Counting starts after the terminator: for a length of 24, bytes 25 to 127, all 103 of them,
    // must still be 'x'.
    EXPECT_EQ(std::count(buffer + length + 1, buffer + sizeof buffer, 'x'), static_cast<long>(sizeof buffer - length - 1));
  }
  // The first 24 of the 29 characters.
  EXPECT_EQ(plugin->text(effGetProgramName), "Thirty characters of a n");
}

// Before the host opens the plug-in its engine has not taken its parameters: it gives silence.
TEST_F(BadInputTest, ProcessBeforeOpenGivesSilence)
{
  // A record straight from the entry point, never sent effOpen, so it is closed by hand at the
  // end.
  AEffect* effect = module.entry()(Host::callback);
  ASSERT_TRUE(effect);
  Stereo<float> in(64), out(64, 44100., 3);
  Stereo<double> in64(64), out64(64, 44100., 3);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  double* inputs64[2] = {in64.at(0, 0), in64.at(1, 0)};
  double* outputs64[2] = {out64.at(0, 0), out64.at(1, 0)};
  // Both replacing calls must write zeros over out's prior content; the accumulating call after
  // them must leave out bit-identical, adding only silence.
  effect->processReplacing(effect, inputs, outputs, 64);
  effect->processDoubleReplacing(effect, inputs64, outputs64, 64);
  EXPECT_EQ(out.channel[1], std::vector<float>(64, 0.f));
  EXPECT_EQ(out64.channel[1], std::vector<double>(64, 0.));
  const Stereo<float> before = out;
  effect->process(effect, inputs, outputs, 64);
  EXPECT_TRUE(out == before) << "the accumulating call adds silence";
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f);
}

// The reference engine mirrors the plug-in: set up alike, activated, then deactivated and reset
// where the plug-in is suspended, so equal output shows the suspend cleared the plug-in's state.
TEST_F(BadInputTest, ProcessAfterSuspendRunsFromClearedState)
{
  auto plugin = MakeStarted(44100.f, kBlockSize);
  DirectQuenvara engine;
  engine.Setup(44100., kBlockSize);
  engine.OnActivate(true);
  Stereo<double> in(2000), out(2000), expected(2000);
  Process(*plugin, in, out, kBlockSize);
  engine.Process(in, expected, kBlockSize);
  plugin->dispatch(effMainsChanged, 0, 0);
  engine.OnActivate(false);
  engine.OnReset();
  Process(*plugin, in, out, kBlockSize);
  engine.Process(in, expected, kBlockSize);
  EXPECT_TRUE(out == expected);
}

TEST_F(BadInputTest, MissingChannelsGiveSilence)
{
  auto plugin = MakeStarted(44100.f, kBlockSize);
  Stereo<float> in(64), out(64);
  // Outputs start at 1, so zeros afterwards can only come from the plug-in writing silence.
  std::fill(out.channel[0].begin(), out.channel[0].end(), 1.f);
  std::fill(out.channel[1].begin(), out.channel[1].end(), 1.f);
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  // Only the second input channel is missing, yet both outputs must be silent.
  float* inputs[2] = {in.at(0, 0), nullptr};
  plugin->process(inputs, outputs, 64);
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f)) << "a missing input channel";
  EXPECT_EQ(out.channel[1], std::vector<float>(64, 0.f));

  std::fill(out.channel[0].begin(), out.channel[0].end(), 1.f);
  plugin->process(static_cast<float**>(nullptr), outputs, 64);
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f)) << "no inputs";
  // Null outputs and a negative frame count have no result to check; the calls must simply return.
  plugin->process(inputs, static_cast<float**>(nullptr), 64);
  inputs[1] = in.at(1, 0);
  plugin->process(inputs, outputs, -5);
  const Stereo<float> before = in;
  // The accumulating call with no outputs must not write into the inputs either.
  plugin->effect()->process(plugin->effect(), inputs, nullptr, 64);
  EXPECT_TRUE(in == before);
}

// A host that passes no callback is told nothing, and the plug-in works as ever.
TEST_F(BadInputTest, NoHostCallback)
{
  // A null host callback; every call below must still work and nothing is sent to a host.
  AEffect* effect = module.entry()(nullptr);
  ASSERT_TRUE(effect);
  auto dispatch = [effect](VstInt32 opcode, VstInt32 index, const char* text) {
    return effect->dispatcher(effect, opcode, index, 0, const_cast<char*>(text), 0.f);
  };
  dispatch(effOpen, 0, nullptr);
  // Moving the low/mid crossover to 2000 Hz must push the mid/high one to 4000 Hz, an octave
  // above, and the new value is read after one idle tick.
  effect->setParameter(effect, kLMXovr, Normalized(kLMXovr, 2000.));
  dispatch(effEditIdle, 0, nullptr);
  EXPECT_EQ(effect->getParameter(effect, kMHXovr), Normalized(kMHXovr, 4000.));
  // Setting the mid/high crossover to 400 Hz by text succeeds and pushes the low/mid one down to
  // 200 Hz, an octave below.
  EXPECT_EQ(dispatch(effString2Parameter, kMHXovr, "400"), 1);
  EXPECT_EQ(effect->getParameter(effect, kLMXovr), Normalized(kLMXovr, 200.));
  dispatch(effClose, 0, nullptr);
}

// The record outlives its instance: a second close, or any call after close, is answered 0 and
// processing gives silence.
TEST_F(BadInputTest, CallsAfterCloseAreHarmless)
{
  auto plugin = MakeStarted(44100.f, kBlockSize);
  AEffect* effect = plugin->effect();
  // The wrapper closes the instance, but the record stays valid to call through afterwards.
  plugin->close();
  EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.f), 0);
  EXPECT_EQ(effect->dispatcher(effect, effGetVstVersion, 0, 0, nullptr, 0.f), 0);
  effect->setParameter(effect, kLWidth, 0.5f);
  // After close, a parameter reads 0 whatever was set.
  EXPECT_EQ(effect->getParameter(effect, kLWidth), 0.f);
  Stereo<float> in(64), out(64, 44100., 3);
  float* inputs[2] = {in.at(0, 0), in.at(1, 0)};
  float* outputs[2] = {out.at(0, 0), out.at(1, 0)};
  effect->processReplacing(effect, inputs, outputs, 64);
  EXPECT_EQ(out.channel[0], std::vector<float>(64, 0.f));
  // None of the calls after close may reach the host.
  EXPECT_TRUE(TakeCalls().empty());
}

} // namespace
} // namespace vst2test
