#pragma once

namespace iplug {

/** Who caused a parameter change; handed to the editor-side hooks. */
enum EParamSource
{
  kReset,
  kHost,
  kPresetRecall,
  kUI,
  kDelegate,
  kUnknown
};

/** Sample rate a processor assumes until the host sets one. */
constexpr double DEFAULT_SAMPLE_RATE = 48000.;
/** Block size a processor is ready for until the host sets one. */
constexpr int DEFAULT_BLOCK_SIZE = 1024;

} // namespace iplug
