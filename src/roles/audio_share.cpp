#include "roles/audio_share.h"

#include <algorithm>

#include "component/services/setting.h"
#include "util/log.h"

void CSsAudioShare::Init(std::uint32_t dwMyUserId) {
    m_dwMyUserId = dwMyUserId;
    SS_INFO("<== CSsAudioShare::Init... m_dwMyUserId:" << m_dwMyUserId);
}

void CSsAudioShare::RegSink(IComponentASSink* pSink) {
    m_pSink = pSink;
    SS_INFO("<== CSsAudioShare::RegSink... m_pSink:" << m_pSink);
}

SsErrorCode CSsAudioShare::Start() {
    m_dwShareType = CSsSetting::GetInstance()->GetPropAudioSharetype();
    if (m_dwShareType == SS_AUDIO_SHARE_NONE) {
        SS_INFO("==E CSsAudioShare::Start... m_dwShareType:" << m_dwShareType);
        return SS_ERR_NOTSUPPORT;
    }
    if (m_dwStatus != kIdle) {
        SS_INFO("==E CSsAudioShare::Start... m_dwStatus:" << m_dwStatus);
        return VC_OK;
    }
    m_dwStatus = kStarting;
    if (m_pSink) m_pSink->OnAudioShareSwitch(true);
    return VC_OK;
}

SsErrorCode CSsAudioShare::Stop(bool bIsGrab) {
    if (m_dwStatus == kIdle) {
        SS_INFO("==E CSsAudioShare::Stop... m_dwStatus:" << m_dwStatus);
        return VC_OK;
    }
    m_dwStatus = kIdle;
    if (m_pSink) m_pSink->OnAudioShareSwitch(false);
    if (m_pSink && !bIsGrab) m_pSink->OnAudioShareStatus(0, SS_AUDIO_SHARE_NONE);
    return VC_OK;
}

SsErrorCode CSsAudioShare::NotifyStartResult(std::uint32_t dwResult) {
    if (m_dwStatus != kStarting)
        return SS_FAIL(SS_ERR_INVALIDPARAM,
                       "==E CSsAudioShare::NotifyStartResult... m_dwStatus:" << m_dwStatus);
    m_dwStatus = dwResult == VC_OK ? kStarted : kIdle;
    if (m_pSink && m_dwStatus == kStarted) m_pSink->OnAudioShareStatus(m_dwMyUserId, m_dwShareType);
    return VC_OK;
}

void CSsAudioShare::NotifyVezoParamAudioShare(std::uint32_t dwUserID, std::uint32_t dwAudioShareType) {
    const bool bThisNode = dwUserID == m_dwMyUserId && m_dwMyUserId != 0;
    if (bThisNode && (dwAudioShareType == SS_AUDIO_SHARE_A || dwAudioShareType == SS_AUDIO_SHARE_B)) {
        if (m_dwStatus == kIdle) Start();
    } else if (m_dwStatus != kIdle) {
        Stop(/*bIsGrab=*/true);
    }
}

std::uint32_t CSsAudioShare::NotifyTokenInd(std::uint8_t ucMsgType, std::uint8_t ucTokenType,
                                            std::uint8_t ucUserType, std::uint32_t ulUserId) {
    UpdateMap(ucTokenType,
              ucMsgType == SS_TOKEN_HELD && ucUserType == SS_USER_TYPE_NODE && ulUserId == m_dwMyUserId);
    return HasLocalToken() ? 1 : Stop(/*bIsGrab=*/false);
}

bool CSsAudioShare::HasLocalToken() const {
    return std::any_of(m_mapTokens.begin(), m_mapTokens.end(),
                       [](const auto& entry) { return entry.second; });
}
