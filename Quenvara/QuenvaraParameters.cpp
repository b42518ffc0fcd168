#include "Quenvara.h"

#include <string>

using iplug::IParam;

namespace {

constexpr int kNotAutomatable = IParam::kFlagCannotAutomate | IParam::kFlagMeta;
constexpr int kMeta = IParam::kFlagMeta;
const char* const kBandPrefix[kMaxBands] = {"L-", "M-", "H-"};

std::string BandName(int band, const char* name)
{
  return std::string(kBandPrefix[band]) + name;
}

} // namespace

// Each default is read from the parameter's cache member, so the two can never disagree.
void Quenvara::InitParameters()
{
  GetParam(kBands)->InitEnum("#Bands", mBandsIndex, 3, "", kNotAutomatable, "", "3-Bands", "2-Bands", "1-Band");
  GetParam(kBandLink)->InitEnum("BandLink", mBandLinkActive, 2, "", kNotAutomatable, "", "Indepen", "Ganged");
  GetParam(kMHXovr)->InitDouble("MHXovr", mMHXovr, 160., 8000., 1., "Hz", kMeta, "", IParam::ShapeExp());
  GetParam(kLMXovr)->InitDouble("LMXovr", mLMXovr, 80., 4000., 1., "Hz", kMeta, "", IParam::ShapeExp());

  for (int b = 0; b < kMaxBands; b++)
    GetParam(kLWidth + b)->InitDouble(BandName(b, "Width").c_str(), mWidth[b], 0., 200., 1., "%", kMeta);
  for (int b = 0; b < kMaxBands; b++)
    GetParam(kLLimiter + b)->InitEnum(BandName(b, "Limiter").c_str(), mLimiterOut[b], 2, "", kMeta, "", "Limit", "Out");
  for (int b = 0; b < kMaxBands; b++)
    GetParam(kLRelease + b)->InitDouble(BandName(b, "Release").c_str(), mRelease[b], 0., 1., 0.01, "", kMeta);
  for (int b = 0; b < kMaxBands; b++)
    GetParam(kLSolo + b)->InitEnum(BandName(b, "Solo").c_str(), mSolo[b], 2, "", 0, "", "Normal", "Solo");
  for (int b = 0; b < kMaxBands; b++)
    GetParam(kLTrim + b)->InitDouble(BandName(b, "Trim").c_str(), mTrimDB[b], -3., 3., 0.1, "dB");

  GetParam(kBypass)->InitEnum("Bypass", mBypass, 2, "", 0, "", "Process", "Bypass");
  GetParam(kBMono)->InitDouble("B-Mono", mBassMonoFreq, 20., 325., 1., "Hz", 0, "", IParam::ShapeExp(),
                               IParam::kUnitFrequency);
  GetParam(kBassMono)->InitEnum("Bass Mono", mBassMonoOff, 2, "", 0, "", "BassMono", "Out");
  GetParam(kOutput)->InitEnum("Output", mMonoOut, 2, "", 0, "", "Stereo Out", "Mono Out");
  GetParam(kIOTrim)->InitDouble("IO Trim", mIOTrimDB, -5., 5., 0.1, "dB");
}

// Enumerations take whole item indices, continuous parameters doubles in display units. Solos,
// Bypass and Output are not named: every preset leaves them at their defaults.
void Quenvara::MakePresets()
{
  MakeDefaultPreset("Default", 1);

  MakePresetFromNamedParams("Safe Track", 19,
    kBands, 2, kBandLink, 0, kLMXovr, 300., kMHXovr, 3000.,
    kLWidth, 100., kMWidth, 100., kHWidth, 100., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.5, kMRelease, 0.5, kHRelease, 0.5, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 100., kBassMono, 0, kIOTrim, 0.);

  MakePresetFromNamedParams("2-Band Safe", 19,
    kBands, 1, kBandLink, 1, kLMXovr, 700., kMHXovr, 3000.,
    kLWidth, 100., kMWidth, 100., kHWidth, 100., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.5, kMRelease, 0.5, kHRelease, 0.5, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 50., kBassMono, 0, kIOTrim, 0.);

  MakePresetFromNamedParams("3-Band Safe", 19,
    kBands, 0, kBandLink, 1, kLMXovr, 330., kMHXovr, 2500.,
    kLWidth, 100., kMWidth, 100., kHWidth, 100., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.5, kMRelease, 0.5, kHRelease, 0.5, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 50., kBassMono, 0, kIOTrim, 0.);

  MakePresetFromNamedParams("Vinyl Prep", 19,
    kBands, 0, kBandLink, 0, kLMXovr, 130., kMHXovr, 3200.,
    kLWidth, 50., kMWidth, 150., kHWidth, 100., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.25, kMRelease, 0.5, kHRelease, 0.75, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 300., kBassMono, 0, kIOTrim, 0.);

  MakePresetFromNamedParams("WideNSolid", 19,
    kBands, 0, kBandLink, 0, kLMXovr, 300., kMHXovr, 3000.,
    kLWidth, 100., kMWidth, 200., kHWidth, 200., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.5, kMRelease, 0.75, kHRelease, 1.0, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 300., kBassMono, 0, kIOTrim, 0.);

  MakePresetFromNamedParams("Max Wide", 19,
    kBands, 0, kBandLink, 0, kLMXovr, 300., kMHXovr, 3000.,
    kLWidth, 200., kMWidth, 200., kHWidth, 200., kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
    kLRelease, 0.5, kMRelease, 0.75, kHRelease, 1.0, kLTrim, 0., kMTrim, 0., kHTrim, 0.,
    kBMono, 20., kBassMono, 1, kIOTrim, 0.);
}
