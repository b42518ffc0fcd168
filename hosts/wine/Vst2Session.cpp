/*
 * Drives one instance through its dispatcher in a fixed order, the way a host would, and turns
 * what it answers into a Transcript. The texts go into lines and the processed samples into
 * output, so sessions run on two systems can be compared. RunSession opens the instance, sets the
 * sample rate and block size, records programs and parameters, then processes the test signal
 * between mains on and off and closes the instance. WriteTranscript and ReadTranscript move a
 * Transcript to and from two files in a folder.
 */
#include "Vst2Session.h"

#include "Signal.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

constexpr float kSampleRate = 44100.f;
constexpr int kBlockFrames = 512;
constexpr int kBlocks = 16;

std::string Text(AEffect* effect, VstInt32 opcode, VstInt32 index)
{
  // The buffer starts zeroed, so a text the plug-in does not write comes back as an empty string.
  char buf[256] = {};
  effect->dispatcher(effect, opcode, index, 0, buf, 0.f);
  return buf;
}

std::string Value(float v)
{
  char buf[32];
  // Nine significant digits are enough for any float to read back exactly, so comparing the texts
  // compares the values themselves. For example, 0.25f is written as "0.25".
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

void AddParameters(Transcript& t, AEffect* effect, const std::string& heading)
{
  // After the heading, each line reads "index name | display | label | value". The value is the
  // raw normalised value the plug-in returns.
  t.lines.push_back(heading);
  for (VstInt32 i = 0; i < effect->numParams; i++)
    t.lines.push_back(std::to_string(i) + " " + Text(effect, effGetParamName, i) + " | " +
                      Text(effect, effGetParamDisplay, i) + " | " + Text(effect, effGetParamLabel, i) + " | " +
                      Value(effect->getParameter(effect, i)));
}

} // namespace

VstIntPtr VSTCALLBACK SessionHostCallback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

Transcript RunSession(Vst2Entry entry)
{
  Transcript t;
  AEffect* effect = entry(SessionHostCallback);
  // The lambda passes a null pointer, so it is used only for opcodes that take no buffer; texts go
  // through Text.
  const auto call = [effect](VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, float opt = 0.f) {
    return effect->dispatcher(effect, opcode, index, value, nullptr, opt);
  };
  call(effOpen);
  call(effSetSampleRate, 0, 0, kSampleRate);
  call(effSetBlockSize, 0, kBlockFrames);

  t.lines.push_back("programs");
  for (VstInt32 p = 0; p < effect->numPrograms; p++)
    t.lines.push_back(Text(effect, effGetProgramNameIndexed, p));
  t.lines.push_back("automatable");
  std::string automatable;
  for (VstInt32 i = 0; i < effect->numParams; i++)
    automatable += std::to_string(call(effCanBeAutomated, i));
  t.lines.push_back(automatable);
  AddParameters(t, effect, "defaults");

  call(effSetProgram, 0, kSessionProgram);
  AddParameters(t, effect, "program " + Text(effect, effGetProgramName, 0));
  // Leaving a program keeps its edited values for the return.
  effect->setParameter(effect, kStoredParam, kStoredValue);
  call(effSetProgram, 0, 0);
  t.lines.push_back("left for " + Text(effect, effGetProgramName, 0) + ": " +
                    Value(effect->getParameter(effect, kStoredParam)));
  call(effSetProgram, 0, kSessionProgram);
  t.lines.push_back("back: " + Value(effect->getParameter(effect, kStoredParam)));

  // Mains on comes before the first process call and mains off after the last, which gives the
  // plug-in a chance to set up and tear down around processing.
  call(effMainsChanged, 0, 1);
  const StereoSignal signal = MakeSignal(kBlocks * kBlockFrames);
  std::vector<float> outLeft(kBlockFrames), outRight(kBlockFrames);
  for (int b = 0; b < kBlocks; b++)
  {
    // Each block reads straight from the signal at offset b * 512. The cast is there only because
    // processReplacing takes non-const pointers.
    float* inputs[] = {const_cast<float*>(&signal.left[b * kBlockFrames]),
                       const_cast<float*>(&signal.right[b * kBlockFrames])};
    float* outputs[] = {outLeft.data(), outRight.data()};
    effect->processReplacing(effect, inputs, outputs, kBlockFrames);
    t.output.insert(t.output.end(), outLeft.begin(), outLeft.end());
    // Each block appends 512 left samples and then 512 right samples, so 16 blocks give 16384
    // floats.
    t.output.insert(t.output.end(), outRight.begin(), outRight.end());
  }
  call(effMainsChanged, 0, 0);
  call(effClose);
  return t;
}

bool WriteTranscript(const Transcript& transcript, const std::string& folder)
{
  std::ofstream lines(folder + "/transcript.txt");
  for (const std::string& line : transcript.lines)
    lines << line << '\n';
  std::ofstream output(folder + "/output.f32", std::ios::binary);
  output.write(reinterpret_cast<const char*>(transcript.output.data()),
               static_cast<std::streamsize>(transcript.output.size() * sizeof(float)));
  return lines.good() && output.good();
}

std::optional<Transcript> ReadTranscript(const std::string& folder)
{
  std::ifstream lines(folder + "/transcript.txt");
  std::ifstream output(folder + "/output.f32", std::ios::binary);
  if (!lines || !output)
    return std::nullopt;
  Transcript t;
  for (std::string line; std::getline(lines, line);)
    t.lines.push_back(line);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(output), {});
  // Whole floats only: for example, 10 bytes give 2 floats, and only their 8 bytes are copied. The
  // bytes are read back in this machine's byte order.
  t.output.resize(bytes.size() / sizeof(float));
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(t.output.size() * sizeof(float)),
            reinterpret_cast<char*>(t.output.data()));
  return t;
}
