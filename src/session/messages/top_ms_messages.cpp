#include "t120/communication/h/top_ms_messages.h"

#include <cstring>
#include <utility>

#include "session/messages/transfer.h"
#include "t120/communication/h/network.h"

namespace {

// An entry without a parameter: its type and its length.
constexpr std::uint32_t kSmallestCapSize = 8;

}  // namespace

std::uint8_t CSsMsg2TopMS::ReadType(const std::uint8_t* pData, std::uint32_t dwLen) {
    if (!pData || dwLen == 0) return SS_TOP_MS_NONE;
    return pData[0];
}

SsErrorCode CSsMsg2TopMS::Deserialize(const std::uint8_t* pData, std::uint32_t dwLen) {
    constexpr SsReceiveTexts kTexts{"=== CSsMsg2TopMS::Deserialize(). pData:",
                                    "=== CSsMsg2TopMS::Deserialize(). Deserialize failed! ret:"};
    return SsDeserializeBytes(kTexts, *this, pData, dwLen);
}

SsErrorCode CSsMsg2TopMS::Dispatche(CSsNetwork* pNetwork) const {
    if (!pNetwork)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsMsg2TopMS::Dispatche(). pNetwork:" << pNetwork);
    constexpr SsSendTexts kTexts{"E== CSsMsg2TopMS::Dispatche, call Serialize failed, ret:",
                                 "E== CSsMsg2TopMS::Dispatche, Buffer size is 0, ret:"};
    return SsSerializeAndSend(
        kTexts, [&](CSsStream& stream) { return Serialize(stream); },
        [&](const std::uint8_t* pData, std::uint32_t dwLen) {
            return pNetwork->SendSessionData(pNetwork->GetTopMSNodeID(), /*bReliable=*/false,
                                             SS_PRIORITY_TOP_MS, pData, dwLen, /*dwDataID=*/0, /*bKey=*/false,
                                             SS_PACKET_TOP_MS);
        });
}

SsFutureCap SsFutureCap::FromValue(SsFutureCapType eType, std::uint32_t dwValue) {
    SsFutureCap cap{eType, std::vector<std::uint8_t>(sizeof dwValue)};
    std::memcpy(cap.Param.data(), &dwValue, sizeof dwValue);
    return cap;
}

std::optional<std::uint32_t> SsFutureCap::Value() const {
    std::uint32_t dwValue = 0;
    if (Param.size() != sizeof dwValue) return std::nullopt;
    std::memcpy(&dwValue, Param.data(), sizeof dwValue);
    return dwValue;
}

SsErrorCode CSsFutureCapInd::Create(std::vector<SsFutureCap> aCaps) {
    m_aCaps = std::move(aCaps);
    return m_aCaps.empty() ? SS_ERR_INVALIDPARAM : VC_OK;
}

SsErrorCode CSsFutureCapInd::Serialize(CSsStream& stream) const {
    stream.Put(m_ucMsgType, static_cast<std::uint32_t>(m_aCaps.size()));
    for (const SsFutureCap& cap : m_aCaps) {
        stream.Put(cap.FutrueType, cap.ParamLen());
        stream.PutBytes(cap.Param);
    }
    return VC_OK;
}

SsErrorCode CSsFutureCapInd::Deserialize(CSsStream& stream) {
    Clear();
    std::uint32_t dwCount = 0;
    stream.Get(m_ucMsgType, dwCount);
    if (dwCount > stream.GetRemaining() / kSmallestCapSize) return SS_ERR_INVALIDPARAM;

    std::vector<SsFutureCap> aCaps(dwCount);
    for (SsFutureCap& cap : aCaps) {
        if (stream.GetRemaining() < kSmallestCapSize) return SS_ERR_INVALIDPARAM;
        std::uint32_t dwParamLen = 0;
        stream.Get(cap.FutrueType, dwParamLen);
        if (!SsReadBytes(stream, dwParamLen, cap.Param)) return SS_ERR_INVALIDPARAM;
    }
    m_aCaps = std::move(aCaps);
    return VC_OK;
}

SsErrorCode CSsFutureCapInd::Handle(CSsHandleMsg2TopMS* pHandler) const {
    if (!pHandler) return SS_FAIL(SS_ERR_INVALIDPARAM, "E== CSsFutureCapInd::Handle(). pHandler is Null.");
    SsErrorCode ret = VC_OK;
    for (const SsFutureCap& cap : m_aCaps) {
        const std::optional<std::uint32_t> value = cap.Value();
        if (!value) continue;
        if (cap.FutrueType == SS_FUTURE_CAP_DCT_SKIP) ret = pHandler->HandleDctSkip(*value);
        if (cap.FutrueType == SS_FUTURE_CAP_DYNAMIC_BG) ret = pHandler->HandleDynamicBg(*value);
    }
    return ret;
}

void CSsFutureCapInd::Print() const {
    SS_INFO("=== CSsFutureCapInd::Print... [Share] Count:" << m_aCaps.size());
    for (std::size_t nIndex = 0; nIndex < m_aCaps.size(); ++nIndex) {
        const SsFutureCap& cap = m_aCaps[nIndex];
        SS_INFO("     FutureCap[" << nIndex << "]:");
        SS_INFO("         FutrueType:\t\t" << cap.FutrueType);
        SS_INFO("         ParamLen:\t    " << cap.ParamLen());
        SS_INFO("         Param:\t     \t" << cap.Value().value_or(0));
    }
}
