#pragma once
// The AAX library's basic types: result codes, identifiers, stem formats and the constants the
// description and the wrapper use.

#include <cstdint>

/** A result: 0 on success, a negative code on failure. */
using AAX_Result = int32_t;

enum AAX_EError : AAX_Result
{
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
  AAX_ERROR_UNIMPLEMENTED = -20009,
  AAX_ERROR_INVALID_PARAMETER_INDEX = -20010,
  AAX_ERROR_NOT_INITIALIZED = -20011,
  AAX_ERROR_UNKNOWN_EXCEPTION = -20042,
  AAX_ERROR_INVALID_ARGUMENT = -20043,
};

/** A four-character code: its first character in the most significant byte. */
using AAX_CTypeID = uint32_t;
/** A parameter's identifier: a short text. */
using AAX_CParamID = const char*;
using AAX_CSampleRate = float;

/** The parameter through which the host switches an effect's master bypass. */
inline constexpr AAX_CParamID cDefaultMasterBypassID = "MasterBypassID";

/** Effect category bits. */
enum AAX_EPlugInCategory : uint32_t
{
  AAX_ePlugInCategory_SoundField = 0x00000200, // spatial effects
};

/** A stem format: the channel count in the low 16 bits, the layout index in the high 16 bits. */
enum AAX_EStemFormat : uint32_t
{
  AAX_eStemFormat_Mono = 0x00000001,
  AAX_eStemFormat_Stereo = 0x00010002,
  AAX_eStemFormat_LCR = 0x00020003,
  AAX_eStemFormat_Quad = 0x00040004,
  AAX_eStemFormat_5_0 = 0x00050005,
  AAX_eStemFormat_5_1 = 0x00060006,
  AAX_eStemFormat_7_0_DTS = 0x000B0007,
  AAX_eStemFormat_7_1_DTS = 0x000C0008,
  AAX_eStemFormat_7_1_2 = 0x000D000A,
  AAX_eStemFormat_7_1_4 = 0x001A000C,
  AAX_eStemFormat_None = 0xFF9C0000,
};

constexpr int AAX_STEM_FORMAT_CHANNEL_COUNT(AAX_EStemFormat format)
{
  return static_cast<int>(format & 0xFFFF);
}

/** The flags of an assertion report. */
enum AAX_EAssertFlags : int32_t
{
  AAX_eAssertFlags_Log = 1,
};

/** A size on screen, in pixels, height first. */
struct AAX_Point
{
  float vert = 0.f;
  float horz = 0.f;
};
