#include "media/codec/encoder_internal.h"

#include <algorithm>

#include "media/frame_data.h"
#include "t120/communication/h/private_media.h"
#include "util/log.h"

namespace {

// Fills the output buffer until the codec writes into it.
constexpr std::uint8_t kUnwrittenByte = 200;

}  // namespace

SsErrorCode CSsEncoderInternal::Init(const SsCameraCapInfo* /*pCapInfo*/, const SsEncodeParams* pParams,
                                     SsFrameBuffer::CSsFrameData* pFrameData, CSsDispatcher* pDispatcher,
                                     std::uint32_t MyNodeID) {
    Uninit();
    m_MyNodeID = MyNodeID;
    m_dwFrameID = 0;
    m_pDispatcher = pDispatcher;
    std::uint32_t dwSlotWidth = 0;
    std::uint32_t dwSlotHeight = 0;
    m_dwWidth = m_dwHeight = m_dwBitCount = 0;
    if (pFrameData && pParams &&
        pFrameData->GetFrameBufferInfo(dwSlotWidth, dwSlotHeight, m_dwBitCount) == VC_OK) {
        // The slots are of the monitor's size; the pictures in them may have been scaled.
        m_dwWidth = SsRoundDownToEven(pParams->stArsInfo.dwWidth);
        m_dwHeight = SsRoundDownToEven(pParams->stArsInfo.dwHeight);
    }
    if (dwSlotWidth == 0 || dwSlotHeight == 0 || m_dwWidth == 0 || m_dwHeight == 0) {
        return SS_FAIL(SS_ERR_ENGINE_STEP, "E== CSsEncoderInternal::Init, the pFrameData is invalid.");
    }

    std::unique_ptr<IAsEncoder, AsCodecDeleter> pAsEncoder(CreateAsEncoder(AS_CODEC_VERSION));
    if (!pAsEncoder) SS_ERROR("CSsEncoderInternal::Init, create encoder failed.");
    if (!pAsEncoder || m_dwBitCount == 0) {
        return SS_FAIL(SS_ERR_FAILED, "<== CSsEncoderInternal::Init. ret:"
                                          << SS_ERR_FAILED << ", width:" << m_dwWidth
                                          << ", height:" << m_dwHeight << ", bit count:" << m_dwBitCount);
    }
    SS_TRY(pAsEncoder->Init(m_dwWidth, m_dwHeight, m_dwBitCount));

    m_dwBufferSize = SsLineOffsetOf(m_dwWidth, m_dwBitCount) * m_dwHeight;
    m_pZibBuffer.reset(CSsUtil::AllocMemery(m_dwBufferSize));
    if (!m_pZibBuffer) return SS_ERR_NOMEMORY;
    std::fill_n(m_pZibBuffer.get(), m_dwBufferSize, kUnwrittenByte);
    m_pAsEncoder = std::move(pAsEncoder);
    return VC_OK;
}

SsErrorCode CSsEncoderInternal::Uninit() {
    m_pAsEncoder.reset();
    m_pZibBuffer.reset();
    return VC_OK;
}

SsErrorCode CSsEncoderInternal::EncodeFrame(const SsBmpData* pBmpData, std::uint32_t dwFrameType,
                                            const SsEncodeRegion* pChanged, const SsEncodeRegion* pBounds,
                                            std::uint32_t dwQuality, SsEncodeContent /*eContent*/,
                                            std::uint32_t /*bDctSkip*/) {
    if (!m_pAsEncoder) return SS_FAIL(SS_ERR_FAILED, "E== CSsEncoderInternal::EncodeFrame, not initialised.");
    if (!pBmpData || SsRoundDownToEven(pBmpData->uiBmpWidth) != m_dwWidth ||
        SsRoundDownToEven(pBmpData->uiBmpHeight) != m_dwHeight) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsEncoderInternal::EncodeFrame, the frame is not "
                                                << m_dwWidth << "*" << m_dwHeight);
    }
    const AsPicture stPicture{pBmpData->pBuffer, SsLineOffsetOf(pBmpData->uiBmpWidth, pBmpData->uiBitCount),
                              m_dwWidth, m_dwHeight, m_dwBitCount};
    std::uint32_t dwZibDataLen = m_dwBufferSize;
    SS_TRY_LOG(m_pAsEncoder->Encode(&stPicture, dwFrameType, m_pZibBuffer.get(), &dwZibDataLen, pChanged,
                                    pBounds, dwQuality),
               "CSsEncoderInternal::EncodeFrame, encode failed. codec version: 1.0. error code = ");

    const bool bKey = dwFrameType != 0 || m_dwFrameID == 0;
    const SsErrorCode iRet = SendFrame(dwZibDataLen, bKey);
    SS_DETAIL("<== CSsEncoderInternal::EncodeFrame ******* SEND FRAME ******* ID = "
              << m_dwFrameID << ", ret:" << iRet << ", m_dwZibDataLen:" << dwZibDataLen << ", bKey:" << bKey);
    // Also after a failed send: the gap makes the viewers ask for a key frame.
    ++m_dwFrameID;
    return iRet;
}

SsErrorCode CSsEncoderInternal::SendFrame(std::uint32_t dwZibDataLen, bool bKey) const {
    CSsPrivateCodecMedia media;
    media.SrcID = m_MyNodeID;
    media.FrameID = m_dwFrameID;
    SS_TRY(media.Create(m_pZibBuffer.get(), dwZibDataLen, false, bKey));
    SS_TRY(media.m_ssPrivateCodecRect.Create(m_pZibBuffer.get(), dwZibDataLen, false, bKey));
    return media.Dispatche(m_pDispatcher);
}

SsErrorCode CSsEncoderInternal::GetEncQosStatistics(SsQosCodecInfo* pInfo) {
    if (!pInfo) return SS_ERR_NO_RECORD;
    *pInfo = {.dwWidth = m_dwWidth, .dwHeight = m_dwHeight, .bIsSender = true, .fLossRate = SS_LOSS_UNKNOWN};
    return VC_OK;
}
