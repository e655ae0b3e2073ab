// What the conference's servers say: the join, the two capability exchanges that follow it, and media.

#include "component/ctrl_entry.h"
#include "component/services/setting.h"
#include "t120/communication/h/core_pdus.h"
#include "t120/communication/h/media_packets.h"
#include "t120/communication/h/msp_signals.h"
#include "t120/communication/h/network.h"
#include "t120/communication/h/top_ms_messages.h"

namespace {

constexpr std::uint32_t kSupported = 1;

// The fixed parameters of SS_NOTIFY_CONSULTED.
constexpr std::uint32_t kConsultedParam1 = 3;
constexpr std::uint32_t kConsultedParam2 = 2;

void LogConsultCfm(const SsDecodersInfo& answer) {
    constexpr const char* kText = "RECV signal: consult Cfm";
    SS_SIGNAL(kText, "KeyReq:" << answer.ucKeyReq << ", InfoCount:" << answer.ucInfoCount()
                               << ", MaxBitRate:" << answer.wMaxBitRate << ", Encrypt:" << answer.ucEncrypt);
    for (const SsCodecInfo& codec : answer.aCodecInfo) {
        SS_SIGNAL(kText, "Codec Info: Type:" << codec.eType << ", MFS:" << codec.dwMFS
                                             << ", MMBPS:" << codec.dwMMBPS << ", PT:" << codec.ucPT
                                             << ", SecVersion:" << codec.ucSecVersion << ", NetworkFlag:"
                                             << codec.ucNetworkFlag << ", SVCLevel:" << codec.ucSVCLevel
                                             << ", HaqHeadID:" << codec.ucHaqHeadID);
    }
}

SsErrorCode HandlePacket(CSsData&& packet, const char* szKind, const std::uint8_t* pData, std::uint16_t wLen,
                         CSsRole* pRole) {
    SS_TRY_LOG(packet.Create(pData, wLen, /*bCopy=*/false),
               "=== CSsCtrl::OnReceiveMspData(), Call Create " << szKind << " failed!  ret:");
    const SsErrorCode ret = SS_CHECK(
        packet.Handle(pRole), "=== CSsCtrl::OnReceiveMspData(), Call Handle " << szKind << " failed!  ret:");
    SS_DETAIL("<== CSsCtrl::OnReceiveMspData(), ret:" << ret);
    return ret;
}

}  // namespace

SsErrorCode CSsCtrl::OnJoinCfm(std::uint32_t dwResult) {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::OnJoinCfm... Result:" << dwResult);
        if (dwResult == VC_OK && GetNetwork()) {
            SS_TRY(SendConsultReq());
            SS_TRY(SendCapabilities());
        }
        SS_INFO("<== CSsCtrl::OnJoinCfm... ret:" << VC_OK);
        return VC_OK;
    });
}

SsErrorCode CSsCtrl::OnTerminateInd(std::uint32_t dwReason) {
    return Contain([&] { SS_INFO("==> CSsCtrl::OnTerminateInd... Reason:" << dwReason); });
}

SsErrorCode CSsCtrl::SendConsultReq() {
    const SsDecodersInfo local = m_pSsSetting->GetDecoderInfoLocal();
    CSsSingnalConsulDecodersReq request;
    SS_TRY_LOG(request.Create(&local), "<== CSsCtrl::OnJoinCfm(), Call Create failed!  ret:");
    SS_TRY_LOG(request.Dispatche(GetNetwork()), "<== CSsCtrl::OnJoinCfm(), Call Dispatche failed!  ret:");
    request.Print();
    return VC_OK;
}

SsErrorCode CSsCtrl::SendCapabilities() {
    CSsFutureCapInd cFutureCapInd;
    SS_TRY_LOG(cFutureCapInd.Create({SsFutureCap::FromValue(SS_FUTURE_CAP_DCT_SKIP, kSupported),
                                     SsFutureCap::FromValue(SS_FUTURE_CAP_DYNAMIC_BG, kSupported)}),
               "<== CSsCtrl::OnJoinCfm(), cFutureCapInd Create failed!  ret:");
    SS_TRY_LOG(cFutureCapInd.Dispatche(GetNetwork()),
               "<== CSsCtrl::OnJoinCfm(), Call Dispatche failed!  ret:");
    cFutureCapInd.Print();
    m_pRole.load()->TrackCapability(SS_TRACK_CAPABILITY_REQ, kSupported, kSupported);
    return VC_OK;
}

SsErrorCode CSsCtrl::OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData, std::uint16_t wLen) {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::OnReceiveMspMsg... Type:" << ucType << ", Msg:" << pData << ", Len:" << wLen);
        if (ucType == SS_MSG_TYPE_CONSULT_DECODERS_CFM) return OnRecvConsultCfm(pData, wLen);
        return m_pRole ? m_pRole.load()->OnReceiveMspMsg(ucType, pData, wLen, SS_NODE_NONE) : VC_OK;
    });
}

SsErrorCode CSsCtrl::OnRecvConsultCfm(const std::uint8_t* pData, std::uint16_t wLen) {
    if (!GetNetwork()) return SS_ERR_FAILED;
    SsDecodersInfo answer;
    CSsSingnalConsulDecodersCfm signal;
    SS_TRY_LOG(signal.Create(&answer), "<== CSsCtrl::OnRecvConsultCfm(), Call Create failed!  ret:");
    SS_TRY_LOG(signal.Deserialize(pData, wLen),
               "<== CSsCtrl::OnRecvConsultCfm(), Call Deserialize failed!  ret:");
    LogConsultCfm(answer);
    signal.Print();

    const SsErrorCode ret = m_pSsSetting->SetDecoderInfoRemote(&answer);
    GetNetwork()->SetEnableRtpEncrypt(answer.ucEncrypt != 0);
    SsSinkCallBack(SS_NOTIFY_CLASS_SHARE_NOTIFY, SS_NOTIFY_CONSULTED, kConsultedParam1, kConsultedParam2,
                   nullptr, 0);
    m_pRole.load()->SendHelloPdu();
    m_UserMgr.UpdateUserVersion(m_dwMyNodeId, SS_PROTOCOL_VERSION);
    return ret;
}

SsErrorCode CSsCtrl::OnReceiveMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                      std::uint16_t wLen) {
    return Enter([&] {
        SS_DETAIL("==> CSsCtrl::OnReceiveMspData() ucDataType:" << ucDataType << ", pData:" << pData
                                                                << ", wLen:" << wLen);
        if (SsIsRtp(ucDataType)) return HandlePacket(CSsDataRtp(), "rtp", pData, wLen, m_pRole);
        if (SsIsRtcp(ucDataType)) return HandlePacket(CSsDataRtcp(), "rtcp", pData, wLen, m_pRole);
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "=== CSsCtrl::OnReceiveMspData()  Recive invalid data! Type:" << ucDataType);
    });
}

void CSsCtrl::OnRecvTopMsMsg(const std::uint8_t* pData, std::uint32_t dwLen) {
    if (CSsMsg2TopMS::ReadType(pData, dwLen) != SS_TOP_MS_FUTURE_CAP) return;
    CSsFutureCapInd indication;
    indication.Deserialize(pData, dwLen);
    indication.Print();
    indication.Handle(this);

    const auto caps = indication.GetCaps();
    if (m_pRole && caps.size() >= 2) {
        m_pRole.load()->TrackCapability(SS_TRACK_CAPABILITY_CFM, caps[0].Value().value_or(0),
                                        caps[1].Value().value_or(0));
    }
}

SsErrorCode CSsCtrl::HandleDctSkip(std::uint32_t dwSkip) {
    SS_INFO("=== CSsCtrl::HandleDctSkip, Skip:" << dwSkip);
    if (m_pSsSetting) m_pSsSetting->SetDctSkip(dwSkip);
    return VC_OK;
}

SsErrorCode CSsCtrl::HandleDynamicBg(std::uint32_t bDynamicbg) {
    SS_INFO("==> CSsCtrl::HandleDynamicBg, bDynamicbg:" << bDynamicbg);
    if (!m_pRole) return SS_ERR_FAILED;
    m_UserMgr.SetIsMsSupport(bDynamicbg != 0);
    m_pRole.load()->SetHaveOldTypeUser(m_UserMgr.ExitOldTypeUser());
    return VC_OK;
}

SsErrorCode CSsCtrl::HandleKeyFrameReq(std::uint32_t dwReason) {
    SS_INFO("=== CSsCtrl::HandleKeyFrameReq, Reason:" << dwReason);
    return VC_OK;
}
