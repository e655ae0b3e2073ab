#pragma once

#include "component/services/ss_util.h"
#include "media/codec/encoder.h"

// The encoder of the lossless screen codec: each frame leaves as one message on the private channel.
class CSsEncoderInternal final : public CSsEncoder {
public:
    CSsEncoderInternal() : CSsEncoder(SS_CODEC_VERSION_SCREEN) {}

    SsErrorCode Init(const SsCameraCapInfo* pCapInfo, const SsEncodeParams* pParams,
                     SsFrameBuffer::CSsFrameData* pFrameData, CSsDispatcher* pDispatcher,
                     std::uint32_t MyNodeID) override;
    SsErrorCode Uninit() override;

    // Refuses a frame that is not of the size given to Init.
    SsErrorCode EncodeFrame(const SsBmpData* pBmpData, std::uint32_t dwFrameType,
                            const SsEncodeRegion* pChanged, const SsEncodeRegion* pBounds,
                            std::uint32_t dwQuality, SsEncodeContent eContent,
                            std::uint32_t bDctSkip) override;
    SsErrorCode GetEncQosStatistics(SsQosCodecInfo* pInfo) override;

private:
    SsErrorCode SendFrame(std::uint32_t dwZibDataLen, bool bKey) const;

    std::unique_ptr<IAsEncoder, AsCodecDeleter> m_pAsEncoder;  // only after a successful Init
    SsPageMemory m_pZibBuffer;                                 // as large as an uncompressed picture
    std::uint32_t m_dwBufferSize = 0;
    std::uint32_t m_dwWidth = 0;
    std::uint32_t m_dwHeight = 0;
    std::uint32_t m_dwBitCount = 0;
    CSsDispatcher* m_pDispatcher = nullptr;
    std::uint32_t m_MyNodeID = 0;
    std::uint32_t m_dwFrameID = 0;  // of the next frame; belongs to the thread that encodes
};
