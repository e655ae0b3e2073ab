#pragma once

#include <cstdint>

// The result of almost every operation: VC_OK, one of the codes below, or a code in one of the ranges.
using SsErrorCode = std::uint32_t;

inline constexpr SsErrorCode VC_OK = 0;

inline constexpr SsErrorCode SS_ERR_ENGINE_STEP = 2;   // a media-engine or camera step failed
inline constexpr SsErrorCode SS_ERR_FILE = 3;          // no complete file was written
inline constexpr SsErrorCode SS_ERR_NO_RECORD = 4;     // a record or channel is missing
inline constexpr SsErrorCode SS_ERR_ENGINE_VALUE = 6;  // a value out of range, or no picture for the engine
inline constexpr SsErrorCode SS_ERR_CODEC_STEP = 8;    // a step of a codec's start-up or shut-down failed

inline constexpr SsErrorCode SS_ERR_FAILED = 1201;
inline constexpr SsErrorCode SS_ERR_INVALIDPARAM = 1202;  // also: an object that the call needs is missing
inline constexpr SsErrorCode SS_ERR_REFUSED = 1203;
inline constexpr SsErrorCode SS_ERR_INVALIDSTATE = 1206;
inline constexpr SsErrorCode SS_ERR_INVALIDWINDOW = 1207;
inline constexpr SsErrorCode SS_ERR_CREATETHREAD = 1208;
inline constexpr SsErrorCode SS_ERR_NOTSUPPORT = 1213;
inline constexpr SsErrorCode SS_ERR_NOMEMORY = 1215;
inline constexpr SsErrorCode SS_ERR_CHANNEL = 1217;  // the private channel could not be joined or left
inline constexpr SsErrorCode SS_ERR_CREATEGDI = 1218;
inline constexpr SsErrorCode SS_ERR_NOCHANGE = 1221;
inline constexpr SsErrorCode SS_ERR_NOPICTURE = 1224;
inline constexpr SsErrorCode SS_ERR_TIMEOUT = 1228;
inline constexpr SsErrorCode SS_ERR_ANNO_NOT_CREATED = 1250;
inline constexpr SsErrorCode SS_ERR_DECODER_CHANNEL = 1373;  // the engine refused a decoder-channel step

// Added to an error of the annotation model (1101 to 1200).
inline constexpr SsErrorCode SS_ERR_ANNO_MODEL_OFFSET = 150;
// Added to the capture manager's code when a capture cannot start.
inline constexpr SsErrorCode SS_ERR_CAPTURE_BASE = 1270;
