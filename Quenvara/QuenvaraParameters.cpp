/*
 * Declares the plug-in's parameters (names, ranges, units, flags) and builds its factory presets.
 * InitParameters takes every default from the cache member it fills, and each per-band parameter
 * comes as a low, mid and high triple named by prefix. MakePresets adds a default preset, then one
 * preset per table row, each setting 19 parameters by index while fixing limiters and trims.
 */
#include "Quenvara.h"

#include <string>

using iplug::IParam;

namespace {

// Used only for the band-count and band-link choices, which are meta and cannot be automated.
constexpr int kNotAutomatable = IParam::kFlagCannotAutomate | IParam::kFlagMeta;
constexpr int kMeta = IParam::kFlagMeta;
// Ordered low, mid, high; a band index must stay below kMaxBands. For example, BandName(1,
// "Width") gives "M-Width".
const char* const kBandPrefix[kMaxBands] = {"L-", "M-", "H-"};

std::string BandName(int band, const char* name)
{
  return std::string(kBandPrefix[band]) + name;
}

} // namespace

// Each default is read from the parameter's cache member, so the two can never disagree.
void Quenvara::InitParameters()
{
  // Item 0 means three bands, so a preset's bands value of 0 selects "3-Bands" and 2 selects
  // "1-Band".
  GetParam(kBands)->InitEnum("#Bands", mBandsIndex, 3, "", kNotAutomatable, "", "3-Bands", "2-Bands", "1-Band");
  GetParam(kBandLink)->InitEnum("BandLink", mBandLinkActive, 2, "", kNotAutomatable, "", "Indepen", "Ganged");
  GetParam(kMHXovr)->InitDouble("MHXovr", mMHXovr, 160., 8000., 1., "Hz", kMeta, "", IParam::ShapeExp());
  GetParam(kLMXovr)->InitDouble("LMXovr", mLMXovr, 80., 4000., 1., "Hz", kMeta, "", IParam::ShapeExp());

  // kLWidth + b assumes each group's low, mid and high indices are consecutive, in that order.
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

namespace {

/** What the named presets vary; all of them keep the limiters on and the trims at 0 dB. */
struct FactoryPreset
{
  const char* name;
  int bands, bandLink;
  double lmXovr, mhXovr, width[kMaxBands], release[kMaxBands], bMono;
  int bassMono;
};

// bands indexes the "#Bands" items, bandLink 0 is "Indepen" and 1 "Ganged", and bassMono 0 is
// "BassMono" while 1 is "Out".
const FactoryPreset kFactoryPresets[] = {
  {"Safe Track", 2, 0, 300., 3000., {100., 100., 100.}, {0.5, 0.5, 0.5}, 100., 0},
  {"2-Band Safe", 1, 1, 700., 3000., {100., 100., 100.}, {0.5, 0.5, 0.5}, 50., 0},
  {"3-Band Safe", 0, 1, 330., 2500., {100., 100., 100.}, {0.5, 0.5, 0.5}, 50., 0},
  {"Vinyl Prep", 0, 0, 130., 3200., {50., 150., 100.}, {0.25, 0.5, 0.75}, 300., 0},
  {"WideNSolid", 0, 0, 300., 3000., {100., 200., 200.}, {0.5, 0.75, 1.0}, 300., 0},
  {"Max Wide", 0, 0, 300., 3000., {200., 200., 200.}, {0.5, 0.75, 1.0}, 20., 1},
};

} // namespace

// Enumerations take whole item indices, continuous parameters doubles in display units. Solos,
// Bypass and Output are not named: every preset leaves them at their defaults.
void Quenvara::MakePresets()
{
  MakeDefaultPreset("Default", 1);
  for (const FactoryPreset& p : kFactoryPresets)
    MakePresetFromNamedParams(p.name, 19,
      kBands, p.bands, kBandLink, p.bandLink, kLMXovr, p.lmXovr, kMHXovr, p.mhXovr,
      kLWidth, p.width[0], kMWidth, p.width[1], kHWidth, p.width[2],
      kLLimiter, 0, kMLimiter, 0, kHLimiter, 0,
      kLRelease, p.release[0], kMRelease, p.release[1], kHRelease, p.release[2],
      kLTrim, 0., kMTrim, 0., kHTrim, 0.,
      kBMono, p.bMono, kBassMono, p.bassMono, kIOTrim, 0.);
}
