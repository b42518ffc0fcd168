// What ProcessBlock costs per stereo frame: 512-frame blocks at 48 kHz of a wide, decorrelated signal,
// for one, two and three bands with the limiters in and out, in bypass, and a plain copy of the same
// buffers as the floor. Prints each figure and its ratio to the copy.

#include "Quenvara.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBlockFrames = 512;
constexpr double kSampleRate = 48000.;
constexpr int kSignalBlocks = 94; // about a second, so the limiters see a changing signal

using Settings = std::vector<std::pair<int, double>>;

/** Independent noise in each channel plus an anti-phase part: more side than mid, so the limiters work. */
struct WideSignal
{
  std::vector<double> l, r;

  WideSignal() : l(kBlockFrames * kSignalBlocks), r(kBlockFrames * kSignalBlocks)
  {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-0.3, 0.3);
    for (size_t i = 0; i < l.size(); i++)
    {
      const double a = noise(random), b = noise(random), c = noise(random);
      l[i] = a + c;
      r[i] = b - c;
    }
  }
};

/** The signal's blocks in turn, and an output block. */
class Blocks
{
public:
  explicit Blocks(bool withNonFinite)
  : mOutL(kBlockFrames), mOutR(kBlockFrames)
  {
    if (withNonFinite)
      for (int b = 0; b < kSignalBlocks; b++)
        mSignal.l[b * kBlockFrames + b % kBlockFrames] = std::numeric_limits<double>::quiet_NaN();
  }

  double** NextInputs()
  {
    const size_t start = static_cast<size_t>(mNext) * kBlockFrames;
    mNext = (mNext + 1) % kSignalBlocks;
    mInputs[0] = mSignal.l.data() + start;
    mInputs[1] = mSignal.r.data() + start;
    return mInputs;
  }
  double** Outputs() { return mOutputs; }

private:
  WideSignal mSignal;
  std::vector<double> mOutL, mOutR;
  double* mInputs[2] = {};
  double* mOutputs[2] = {mOutL.data(), mOutR.data()};
  int mNext = 0;
};

class BenchPlug : public Quenvara
{
public:
  explicit BenchPlug(const Settings& settings)
  : Quenvara(iplug::InstanceInfo{})
  {
    OnParamReset(iplug::kReset);
    for (auto [idx, value] : settings)
    {
      GetParam(idx)->Set(value);
      OnParamChange(idx);
    }
    SetSampleRate(kSampleRate);
    SetBlockSize(kBlockFrames);
    OnReset();
  }
};

void CountFrames(benchmark::State& state)
{
  state.counters["per frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Copy(benchmark::State& state)
{
  Blocks blocks(false);
  for (auto _ : state)
  {
    double** in = blocks.NextInputs();
    double** out = blocks.Outputs();
    std::copy_n(in[0], kBlockFrames, out[0]);
    std::copy_n(in[1], kBlockFrames, out[1]);
    benchmark::ClobberMemory();
  }
  CountFrames(state);
}

void Process(benchmark::State& state, Settings settings, bool withNonFinite)
{
  BenchPlug plug(settings);
  Blocks blocks(withNonFinite);
  for (auto _ : state)
  {
    plug.ProcessBlock(blocks.NextInputs(), blocks.Outputs(), kBlockFrames);
    benchmark::ClobberMemory();
  }
  CountFrames(state);
}

/** Console output as usual, and for the summary each benchmark's fastest repetition (or its median,
 *  when only aggregates are reported). */
class FrameCostReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median))
        continue;
      const double ns = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit) / kBlockFrames;
      const std::string name = run.run_name.function_name;
      if (!mNsPerFrame.count(name))
        mOrder.push_back(name);
      auto [it, added] = mNsPerFrame.emplace(name, ns);
      if (!added)
        it->second = std::min(it->second, ns);
    }
  }

  void PrintSummary() const
  {
    const auto copy = mNsPerFrame.find("copy");
    std::printf("\n%-46s %12s %10s\n", "ProcessBlock, 512-frame blocks at 48 kHz", "ns/frame", "x copy");
    for (const std::string& name : mOrder)
    {
      const double ns = mNsPerFrame.at(name);
      if (copy != mNsPerFrame.end())
        std::printf("%-46s %12.2f %10.1f\n", name.c_str(), ns, ns / copy->second);
      else
        std::printf("%-46s %12.2f\n", name.c_str(), ns);
    }
  }

private:
  std::map<std::string, double> mNsPerFrame;
  std::vector<std::string> mOrder;
};

void RegisterAll()
{
  const Settings limitersOut = {{kLLimiter, 1}, {kMLimiter, 1}, {kHLimiter, 1}};
  auto withBands = [](int numBands, Settings settings) {
    settings.insert(settings.begin(), {kBands, 3. - numBands});
    return settings;
  };

  benchmark::RegisterBenchmark("copy", Copy);
  for (int numBands = 1; numBands <= 3; numBands++)
  {
    const std::string bands = std::to_string(numBands) + (numBands == 1 ? " band" : " bands");
    benchmark::RegisterBenchmark((bands + ", limiters in").c_str(), Process, withBands(numBands, {}), false);
    benchmark::RegisterBenchmark((bands + ", limiters out").c_str(), Process, withBands(numBands, limitersOut), false);
  }
  benchmark::RegisterBenchmark("3 bands, bypass", Process, Settings{{kBypass, 1}}, false);
  benchmark::RegisterBenchmark("3 bands, limiters in, a NaN in every block", Process, Settings{}, true);
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  RegisterAll();
  FrameCostReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
