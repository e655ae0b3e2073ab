#include "media/codec/decoder_internal.h"

#include "media/frame_data.h"
#include "session/pdu_buffer.h"
#include "util/log.h"

SsErrorCode CSsDecoderInternal::Init(const SsDecodeParams* pParams, SsFrameBuffer::CSsFrameData* pFrameData,
                                     CSsDispatcher* /*pDispatcher*/) {
    SS_TRY(CreateDecoder(pParams ? SsDecodeGeometry{pParams->dwWidth, pParams->dwHeight, pParams->dwBitCount}
                                 : SsDecodeGeometry{}));
    m_pFrameData = pFrameData;
    return VC_OK;
}

SsErrorCode CSsDecoderInternal::CreateDecoder(const SsDecodeGeometry& stGeometry) {
    // The announced size may be odd; the encoded one never is.
    const std::uint32_t dwWidth = SsRoundDownToEven(stGeometry.dwWidth);
    const std::uint32_t dwHeight = SsRoundDownToEven(stGeometry.dwHeight);
    if (dwWidth == 0 || dwHeight == 0 || stGeometry.dwBitCount == 0) {
        return SS_FAIL(SS_ERR_ENGINE_VALUE, "CSsDecoderInternal::CreateDecoder, pDecoderParams is invalid.");
    }
    m_pAsDecoder.reset(CreateAsDecoder(AS_CODEC_VERSION));
    if (!m_pAsDecoder) {
        return SS_FAIL(SS_ERR_ENGINE_VALUE, "CSsDecoderInternal::CreateDecoder, create decoder failed.");
    }
    m_stGeometry = {dwWidth, dwHeight, stGeometry.dwBitCount};
    m_LineOffsetBmp = SsLineOffsetOf(dwWidth, stGeometry.dwBitCount);

    const SsErrorCode iRet = m_pAsDecoder->Init(dwWidth, dwHeight, dwWidth, dwHeight, stGeometry.dwBitCount);
    return SS_CHECK(iRet == AS_ERR_NO_MEMORY ? SS_ERR_NOMEMORY : iRet,
                    "CSsDecoderInternal::CreateDecoder, initdecode failed. ret:");
}

SsErrorCode CSsDecoderInternal::Uninit() {
    if (m_pAsDecoder) SS_INFO("CSsDecoderInternal::Uninit, destroy decoder usccess.");
    m_pAsDecoder.reset();
    return VC_OK;
}

// A repeated or late frame follows no gap.
bool CSsDecoderInternal::FollowsGap(const SsPduEntry& stPdu) const {
    const std::uint32_t dwExpected = m_dwCurrentFrameID ? *m_dwCurrentFrameID + 1 : 0;
    return stPdu.dwFrameID > dwExpected;
}

SsErrorCode CSsDecoderInternal::DecodeFrame(const SsPduEntry* pPdu) {
    if (!pPdu) return SS_ERR_INVALIDPARAM;
    if (!pPdu->bKey && FollowsGap(*pPdu)) {
        CallBackDecodeMsg(DECODE_MSG_TYPE_IDR_REQUEST);
        return SS_ERR_INVALIDPARAM;
    }
    if (!m_pAsDecoder || !m_pFrameData) return SS_ERR_INVALIDPARAM;
    if (!pPdu->pBuffer) {
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "CSsDecoderInternal::DecodeFrame, pData is null or &stBmp is null.");
    }
    if (pPdu->dwSize == 0)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsDecoderInternal::DecodeFrame, dwLen is 0.");

    const auto [dwWidth, dwHeight, dwBitCount] = m_stGeometry;
    SsBmpData* pSlot = m_pFrameData->GetFrameToInsert();
    if (!pSlot || !pSlot->pBuffer || pSlot->size < std::uint64_t{m_LineOffsetBmp} * dwHeight) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "CSsDecoderInternal::DecodeFrame, no slot can take the picture.");
    }
    const AsPicture stPicture{pSlot->pBuffer, m_LineOffsetBmp, dwWidth, dwHeight, dwBitCount};
    if (const SsErrorCode iRet = m_pAsDecoder->Decode(pPdu->pBuffer.get(), pPdu->dwSize, &stPicture)) {
        SS_ERROR("CSsDecoderInternal::DecodeFrame, decode data failed. error code: "
                 << iRet << ", pPdu->dwFrameID:" << pPdu->dwFrameID);
        CallBackDecodeMsg(DECODE_MSG_TYPE_IDR_REQUEST);
        return iRet;
    }
    m_dwCurrentFrameID = pPdu->dwFrameID;
    if (pPdu->bKey) CallBackDecodeMsg(DECODE_MSG_TYPE_IDR_DECODE);
    return SetDecFrame(dwWidth, dwHeight, pSlot, m_pFrameData);
}

SsErrorCode CSsDecoderInternal::GetDecQosStatistics(SsQosCodecInfo* pInfo) {
    if (!pInfo)
        return SS_FAIL(SS_ERR_NO_RECORD, "CSsDecoderInternal::GetDecQosStatistics, stCodecInfo is null.");
    *pInfo = {
        .dwWidth = m_stGeometry.dwWidth, .dwHeight = m_stGeometry.dwHeight, .fLossRate = SS_LOSS_UNKNOWN};
    return VC_OK;
}
