// The way up to the host. It runs on whichever thread has the news, and never takes the component's lock.

#include "component/ctrl_entry.h"
#include "t120/communication/h/msp_signals.h"

std::uint32_t CSsCtrl::SsSinkCallBack(std::uint32_t dwEventType, std::uint32_t dwSubType,
                                      std::uint32_t dwParam1, std::uint32_t dwParam2, const void* pData,
                                      std::uint32_t dwLen) {
    CSsCtrl* pCtrl = s_pInstance;
    if (!pCtrl) return VC_OK;
    // A sink that throws must not cut the sender's work short.
    return Contain(
        [&] { return pCtrl->OnSsSinkCallBack(dwEventType, dwSubType, dwParam1, dwParam2, pData, dwLen); });
}

std::uint32_t CSsCtrl::OnSsSinkCallBack(std::uint32_t dwEventType, std::uint32_t dwSubType,
                                        std::uint32_t dwParam1, std::uint32_t dwParam2, const void* pData,
                                        std::uint32_t dwLen) {
    IComponentASSink* pSink = m_pSink;
    if (!pSink) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "==> CSsCtrl::OnSsSinkCallBack... failed dwEventType:"
                                                << dwEventType << ",dwSubType:" << dwSubType);
    }
    switch (dwEventType) {
        case SS_NOTIFY_CLASS_SHARE_EVENT:
            return NotifyShareEvent(*pSink, dwSubType, dwParam1, dwParam2, pData, dwLen);
        case SS_NOTIFY_CLASS_SHARE_NOTIFY:
            return pSink->OnShareNotify(dwSubType, dwParam1, dwParam2, pData, dwLen, 0);
        case SS_NOTIFY_CLASS_USER_DATA:
            return pSink->OnUserDefineData(dwSubType, dwParam1, dwParam2, pData, dwLen);
        case SS_NOTIFY_CLASS_ANNO_FRAME:
            return pSink->OnAnnoFrameUpdate();
        case SS_NOTIFY_CLASS_EVENT_TRACK:
            pSink->OnEventTrack(dwSubType, static_cast<const char*>(pData), dwLen);
            [[fallthrough]];  // hosts expect the record on both slots
        case SS_NOTIFY_CLASS_ADJUST:
            return pSink->OnShareAdjust(dwSubType, dwParam1, dwParam2, pData, dwLen);
        default:
            return VC_OK;
    }
}

std::uint32_t CSsCtrl::NotifyShareEvent(IComponentASSink& sink, std::uint32_t dwSubType,
                                        std::uint32_t dwParam1, std::uint32_t dwParam2, const void* pData,
                                        std::uint32_t dwLen) {
    if (dwSubType == SS_EVENT_KEY_FRAME_NEEDED) {
        SendReqKeyFrame();
        return VC_OK;
    }
    if (dwSubType == SS_EVENT_KEY_FRAME_ARRIVED) dwParam1 = dwParam2 = m_Token.GetHolder().dwHolderID;
    return sink.OnShareEvent(dwSubType, dwParam1, dwParam2, pData, dwLen);
}

void CSsCtrl::SendReqKeyFrame() {
    SsTraceScope scope("CSsCtrl::SendReqKeyFrame... ");
    const SsErrorCode ret = scope.Return(CSsKeyFrameReq().Dispatche(GetNetwork()), "iRet:");
    SS_SIGNAL("SEND signal: I frame REQ", "Ret:" << ret);
    m_pRole.load()->TrackIFrameReq();
}

std::uint32_t CSsCtrl::HandleDisplayChange(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                           std::uint32_t dwParam2) {
    return Contain([&] {
        const SsTraceScope scope("CSsCtrl::HandleDisplayChange... ");
        IComponentASSink* pSink = m_pSink;
        if (!pSink)
            return SS_FAIL(SS_ERR_INVALIDPARAM, "==E CSsCtrl::HandleDisplayChange... m_pSink is NULL");
        pSink->OnDisplayChange(dwEventID, dwParam1, dwParam2);
        return VC_OK;
    });
}
