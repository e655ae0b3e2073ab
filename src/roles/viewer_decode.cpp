#include "component/services/setting.h"
#include "media/codec/decoder.h"
#include "roles/viewer.h"
#include "util/log.h"

SsErrorCode CSsRoleViewer::InitDecoder(const SsShareState& stState) {
    const SsCodecVersion eVersion = SsCodecVersionOf(stState.stEncodeInfo.eType);
    std::unique_ptr<CSsDecoder> pDecoder = CSsDecoder::CreateCssDecoder(eVersion);
    if (!pDecoder) return SS_ERR_NOMEMORY;

    const CSsSetting& setting = *CSsSetting::GetInstance();
    const std::uint32_t dwBitRate = setting.GetDecodeMaxBitRate();
    const SsDecodeParams params{
        .dwWidth = stState.wWidth,
        .dwHeight = stState.wHeight,
        .dwBitCount = SS_BIT_COUNT,
        .aCodecInfo = setting.GetDecoderInfoLocal().aCodecInfo,
        .stArsInfo = {.dwBitRate = dwBitRate, .dwMaxBitRate = dwBitRate, .dwMinBitRate = SS_MIN_BIT_RATE}};
    pDecoder->SetCallBack(reinterpret_cast<std::uintptr_t>(this), DecodeMsgCallBack);
    const SsErrorCode ret = pDecoder->Init(&params, m_pFrameData.get(), m_pDispatcher.get());
    SS_INFO("<== CSsRoleViewer::InitDecoder()[View] iRet: " << ret << ", decoder type is: " << eVersion);
    if (ret == VC_OK) m_pDecoder = std::move(pDecoder);
    return ret;
}

SsErrorCode CSsRoleViewer::UninitDecoder() {
    if (m_pDecoder) CSsDecoder::DestroyCssDecoder(std::move(m_pDecoder));
    return VC_OK;
}

SsErrorCode CSsRoleViewer::DecodePdu(const SsPduEntry& pdu) {
    return m_pDecoder->DecodeFrame(&pdu);
}

void CSsRoleViewer::DecodeMsgCallBack(std::uint64_t ullUserID, SsDecodeMsgType eMsg, const void* pData) {
    auto* pViewer = reinterpret_cast<CSsRoleViewer*>(ullUserID);
    SS_INFO("=== DecodeMsgCallBack, eMsg:" << eMsg << ", pSsRoleViewer = " << pViewer);
    if (!pViewer) return;
    switch (eMsg) {
        case DECODE_MSG_TYPE_IDR_REQUEST:
            return pViewer->RequestKeyFrame();
        case DECODE_MSG_TYPE_IDR_DECODE:
            return pViewer->CallBackKeyFrame();
        case DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE:
            if (!pData)
                return SS_ERROR(" DecodeMsgCallBack DECODE_MSG_TYPE_IDR_DECODE_SCREENSIZE data == NULL");
            return pViewer->CallBackRealScreenSize(*static_cast<const SsSize*>(pData));
        default:
            return;
    }
}

void CSsRoleViewer::RequestKeyFrame() {
    Notify(SS_NOTIFY_CLASS_SHARE_EVENT, SS_EVENT_KEY_FRAME_NEEDED);
}

void CSsRoleViewer::CallBackKeyFrame() {
    Notify(SS_NOTIFY_CLASS_SHARE_EVENT, SS_EVENT_KEY_FRAME_ARRIVED);
}

SsErrorCode CSsRoleViewer::SetRedistributedTmmbr(std::uint32_t dwBitRate) {
    return m_pDecoder ? m_pDecoder->SetRedistributedTmmbr(dwBitRate) : VC_OK;
}

SsErrorCode CSsRoleViewer::GetQosStatics(SsQosCodecInfo* pInfo) {
    return m_pDecoder && pInfo ? m_pDecoder->GetDecQosStatistics(pInfo) : VC_OK;
}

void CSsRoleViewer::ReportQosStatics() {
    SsQosCodecInfo info;
    GetQosStatics(&info);
    m_pEventTrack->TrackViewerStatistics(info);
}

void CSsRoleViewer::PrintInfo() {
    const auto& [rtp, rtcp, frames] = m_pDecoder->GetCounters();
    SS_INFO("== CSsRoleViewer::PrintInfo [View] Decode info, RTP S:"
            << rtp.dwSuccess << ", F:" << rtp.dwFailed << ", RTCP S:" << rtcp.dwSuccess
            << ", F:" << rtcp.dwFailed << ", Frame S:" << frames.dwSuccess << ", F:" << frames.dwFailed);
}
