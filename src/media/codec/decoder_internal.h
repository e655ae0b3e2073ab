#pragma once

#include <optional>

#include "media/codec/decoder.h"
#include "platform/screencodec/screen_codec.h"

// The decoder of the lossless screen codec. A missing frame, or one that does not decode, makes it ask for
// a key frame.
class CSsDecoderInternal final : public CSsDecoder {
public:
    CSsDecoderInternal() : CSsDecoder(SS_CODEC_VERSION_SCREEN) {}
    ~CSsDecoderInternal() override { Uninit(); }

    SsErrorCode Init(const SsDecodeParams* pParams, SsFrameBuffer::CSsFrameData* pFrameData,
                     CSsDispatcher* pDispatcher) override;
    SsErrorCode Uninit() override;
    SsErrorCode ResetDecoder(const SsDecodeGeometry& stGeometry) override {
        return CreateDecoder(stGeometry);
    }

    SsErrorCode DecodeFrame(const SsPduEntry* pPdu) override;
    SsErrorCode GetDecQosStatistics(SsQosCodecInfo* pInfo) override;
    SsErrorCode SetRedistributedTmmbr(std::uint32_t /*tmmbr*/) override { return VC_OK; }

private:
    SsErrorCode CreateDecoder(const SsDecodeGeometry& stGeometry);
    bool FollowsGap(const SsPduEntry& stPdu) const;

    std::unique_ptr<IAsDecoder, AsCodecDeleter> m_pAsDecoder;
    SsDecodeGeometry m_stGeometry;
    std::uint32_t m_LineOffsetBmp = 0;
    SsFrameBuffer::CSsFrameData* m_pFrameData = nullptr;
    std::optional<std::uint32_t> m_dwCurrentFrameID;  // last decoded; belongs to the thread that decodes
};
