#pragma once

#include <cstdint>

#include "t120/communication/h/codec_records.h"
#include "t120/communication/h/stream.h"

// The wire form of an SsCodecInfo: its fields without the padding.

inline constexpr std::uint32_t SS_CODEC_ENTRY_WIRE_SIZE = 19;

inline void SsWriteCodecEntry(CSsStream& stream, const SsCodecInfo& codec) {
    stream.Put(codec.wSize, codec.eType, codec.dwMFS, codec.dwMMBPS, codec.ucPT, codec.ucSecVersion,
               codec.ucNetworkFlag, codec.ucSVCLevel, codec.ucHaqHeadID);
}

inline SsCodecInfo SsReadCodecEntry(CSsStream& stream) {
    SsCodecInfo codec;
    stream.Get(codec.wSize, codec.eType, codec.dwMFS, codec.dwMMBPS, codec.ucPT, codec.ucSecVersion,
               codec.ucNetworkFlag, codec.ucSVCLevel, codec.ucHaqHeadID);
    return codec;
}
