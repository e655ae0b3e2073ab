#pragma once

#include <atomic>
#include <cstdint>

#include "screenshare/error_codes.h"
#include "screenshare/properties.h"
#include "t120/communication/h/bmp_data.h"
#include "t120/communication/h/codec_message.h"
#include "t120/communication/h/codec_records.h"

class CSsDispatcher;
namespace SsFrameBuffer {
class CSsFrameData;
}

// What the factories choose between. Any value but 0 is the screen codec.
enum SsCodecVersion : std::uint32_t { SS_CODEC_VERSION_ENGINE = 0, SS_CODEC_VERSION_SCREEN = 1 };

constexpr SsCodecVersion SsCodecVersionOf(SsCodecType eType) {
    return eType == SS_CODEC_TCP_1_0 ? SS_CODEC_VERSION_SCREEN : SS_CODEC_VERSION_ENGINE;
}

// Pictures are coded with even sides.
constexpr std::uint32_t SsRoundDownToEven(std::uint32_t dwSide) {
    return dwSide & ~1u;
}

// The bytes of a row, padded to whole 32-bit words.
constexpr std::uint32_t SsLineOffsetOf(std::uint32_t dwWidth, std::uint32_t dwBitCount) {
    return (dwWidth * dwBitCount + 31) / 32 * 4;
}

inline constexpr float SS_LOSS_UNKNOWN = -1.0f;

struct SsOutcomeCount {
    std::atomic<std::uint32_t> dwSuccess = 0;
    std::atomic<std::uint32_t> dwFailed = 0;

    // Yields the result that it counted.
    SsErrorCode Count(SsErrorCode result) {
        ++(result == VC_OK ? dwSuccess : dwFailed);
        return result;
    }
};

// Packets sent by an encoder or fed to a decoder, and pictures. Only the media-engine codecs count.
struct SsCodecCounters {
    SsOutcomeCount stRtp;
    SsOutcomeCount stRtcp;
    SsOutcomeCount stFrames;
};

// What encoders and decoders have in common.
class CSsCodec {
public:
    CSsCodec(const CSsCodec&) = delete;
    CSsCodec& operator=(const CSsCodec&) = delete;
    virtual ~CSsCodec() = default;

    // Call it before Init.
    SsErrorCode SetCallBack(std::uint64_t ullUserID, SsCodecMsgCallback pfnCallback) {
        m_uiCallBackUserID = ullUserID;
        m_pfnCallBack = pfnCallback;
        return VC_OK;
    }

    SsCodecVersion GetCodecVersion() const { return m_eVersion; }

    // Any thread.
    const SsCodecCounters& GetCounters() const { return m_stCounters; }

protected:
    explicit CSsCodec(SsCodecVersion eVersion) : m_eVersion(eVersion) {}

    void ClearCounters() {
        for (SsOutcomeCount* pCount : {&m_stCounters.stRtp, &m_stCounters.stRtcp, &m_stCounters.stFrames}) {
            pCount->dwSuccess = 0;
            pCount->dwFailed = 0;
        }
    }

    const SsCodecVersion m_eVersion;
    std::uint64_t m_uiCallBackUserID = 0;
    SsCodecMsgCallback m_pfnCallBack = nullptr;
    SsCodecCounters m_stCounters;
};
