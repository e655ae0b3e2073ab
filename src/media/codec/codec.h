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
