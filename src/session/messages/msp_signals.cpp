#include "t120/communication/h/msp_signals.h"

#include "session/dispatcher.h"
#include "session/messages/transfer.h"

SsErrorCode CSsSignal::Deserialize(const std::uint8_t* pData, std::uint16_t wLen) {
    constexpr SsReceiveTexts kTexts{"E== CSsSignal::Deserialize(). pData:",
                                    "E== CSsSignal::Deserialize(). Deserialize failed! ret:"};
    return SsDeserializeBytes(kTexts, *this, pData, wLen);
}

SsErrorCode CSsSignal::Dispatche(CSsNetwork* pNetwork) const {
    if (!pNetwork) return SS_FAIL(SS_ERR_INVALIDPARAM, "=== CSsSingnal::Dispatche(). pNetWork:" << pNetwork);
    constexpr SsSendTexts kTexts{"E== CSsSingnal::Dispatche, call Serialize failed, ret:",
                                 "E== CSsSingnal::Dispatche, Buffer size is 0, ret:"};
    return SsSerializeAndSend(
        kTexts, [&](CSsStream& stream) { return Serialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pNetwork->SendMspMsg(m_ucMsgType, pData, static_cast<std::uint16_t>(dwLen));
        });
}

SsErrorCode CSsSignal::Dispatche(CSsDispatcher* pDispatcher) const {
    if (!pDispatcher) {
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsSignal::Dispatche(). pDispatcher:" << pDispatcher);
    }
    constexpr SsSendTexts kTexts{"E== CSsSignal::Dispatche, call Serialize failed, ret:",
                                 "E== CSsSignal::Dispatche, Buffer size is 0, ret:"};
    return SsSerializeAndSend(
        kTexts, [&](CSsStream& stream) { return Serialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pDispatcher->SendMsg(m_ucMsgType, pData, static_cast<std::uint16_t>(dwLen));
        });
}

SsErrorCode CSsKeyFrameReq::Serialize(CSsStream& stream) const {
    stream.Put(m_ucMsgType, Reason);
    return VC_OK;
}

SsErrorCode CSsKeyFrameReq::Deserialize(CSsStream& stream) {
    stream.Get(m_ucMsgType, Reason);
    return VC_OK;
}

SsErrorCode CSsKeyFrameReq::Handle(CSsHandleMsg2TopMS* pHandler) const {
    if (!pHandler) return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsKeyFrameReq::Handle(). pHandler is Null.");
    return pHandler->HandleKeyFrameReq(Reason);
}

void CSsKeyFrameReq::Print() const {
    SS_INFO("=== CSsKeyFrameReq::Print...[View] :");
    SS_INFO("    Reason:\t\t" << Reason);
}
