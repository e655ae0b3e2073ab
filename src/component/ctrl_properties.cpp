// Properties, rates and statistics.

#include <cstring>

#include "component/ctrl_entry.h"
#include "component/services/setting.h"
#include "roles/sharer.h"
#include "roles/viewer.h"

SsErrorCode CSsCtrl::SH_SetProp(std::uint32_t dwPropID, const void* pValue, std::uint32_t dwLen) {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::SH_SetProp... dwPropID: " << dwPropID);
        if (!m_pSsSetting) return SS_ERR_FAILED;
        const SsSize oldRenderSize = m_pSsSetting->GetAndroidRenderSize();
        const SsErrorCode ret = m_pSsSetting->SetProp(dwPropID, pValue, dwLen);

        if (!IsSharerCurrent()) {
            if (dwPropID == SS_PROP_VIEW_SIZE) m_pViewer->HandleViewSizeChanged();
            if (m_pSsSetting->GetAndroidRenderSize() != oldRenderSize) m_pViewer->SetRenderSizeChanged();
        }
        OnPropChanged(dwPropID);
        SS_INFO("<== CSsCtrl::SH_SetProp... ret:" << ret);
        return ret;
    });
}

void CSsCtrl::OnPropChanged(std::uint32_t dwPropID) {
    if (dwPropID == SS_PROP_SHARE_STRATEGY) m_pRole.load()->RefreshShareStrategy();
    if (dwPropID != SS_PROP_AUDIO_SHARE_TYPE) return;
    if (m_pSsSetting->GetPropAudioSharetype() != SS_AUDIO_SHARE_NONE) {
        m_AudioShare.Start();
    } else {
        m_AudioShare.Stop(/*bIsGrab=*/false);
    }
}

SsErrorCode CSsCtrl::SH_GetProp(std::uint32_t dwPropID, void* pValue, std::uint32_t dwLen) {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::SH_GetProp... dwPropID: " << dwPropID);
        if (!m_pSsSetting) return SS_ERR_FAILED;
        SsErrorCode ret = m_pSsSetting->GetProp(dwPropID, pValue, dwLen);
        SS_INFO("<== CSsCtrl::SH_GetProp... ret:" << ret);
        if (dwPropID != SS_PROP_CODEC_STATISTICS || ret != VC_OK) return ret;

        SsQosCodecInfo info;  // the host's buffer need not be aligned
        ret = m_pRole.load()->GetQosStatics(&info);
        std::memcpy(pValue, &info, sizeof info);
        SS_INFO("<== CSsCtrl::SH_GetProp, GetQosStatics... ret:" << ret);
        return ret;
    });
}

SsErrorCode CSsCtrl::SH_GetAuxStatis(SsAuxStatistics* pStatistics) {
    if (!pStatistics) return SS_ERR_INVALIDPARAM;
    SsQosCodecInfo info;
    SS_TRY(SH_GetProp(SS_PROP_CODEC_STATISTICS, &info, sizeof info));
    pStatistics->dwWidth = info.dwWidth;
    pStatistics->dwHeight = info.dwHeight;
    pStatistics->fFrameRate = static_cast<float>(info.dwFrameRate);
    pStatistics->dwBitRate = static_cast<std::uint32_t>(info.ullCodeRate);
    return VC_OK;
}

void CSsCtrl::SH_GetEncodeInfo(std::uint32_t /*dwReserved*/, SsEncodeInfo* pInfo) {
    constexpr std::uint32_t kScreenCodecFrameRate = 10;
    constexpr SsSize kNominalSize{1920, 1080};
    Enter([&] {
        if (!pInfo || !m_pRole) return;
        SS_INFO("==> CSsCtrl::SH_GetEncodeInfo... ");
        SsEncodeParams params;
        SS_CHECK(m_pSharer->IsInitialized() ? m_pSharer->GetShareEncodeParams(&params) : SS_ERR_INVALIDPARAM,
                 "E== CSsCtrl::SH_GetEncodeInfo... GetShareEncodeParams failed! iRet:");
        const bool bVideo = params.stCodecInfo && params.stCodecInfo->eType != SS_CODEC_TCP_1_0;
        *pInfo = {.dwFrameRate = bVideo ? SS_MAX_FRAME_RATE : kScreenCodecFrameRate,
                  .dwBitRate = params.dwBitRate,
                  .dwWidth = kNominalSize.cx,
                  .dwHeight = kNominalSize.cy,
                  .dwFrameRateByBitRate = m_pSsSetting->GetFrameRateByBitRate()};
    });
}

SsErrorCode CSsCtrl::SH_SetDataTmmbr(std::uint32_t dwBitRate) {
    ToRole("SH_SetDataTmmbr", &CSsRole::SetRedistributedTmmbr, dwBitRate);
    return VC_OK;
}

std::uint32_t CSsCtrl::SH_IsTmmbrEnable() {
    return Enter([this] {
        return m_pRole ? m_pRole.load()->IsTmmbrEnable()
                       : SS_FAIL(0u, "==> CSsCtrl::SH_IsTmmbrEnable, m_pRole is not ready.");
    });
}

std::uint32_t CSsCtrl::SH_UpdateFrameRate(std::uint32_t dwControl, SsFrameRateInfo* pInfo) {
    return Forward("SH_UpdateFrameRate", 0, m_pRole, &CSsRole::UpdateFrameRate, dwControl, pInfo);
}

std::uint32_t CSsCtrl::SH_GetCurFrameRate(std::uint32_t dwKind) {
    return Forward("SH_GetCurFrameRate", 0, m_pRole, &CSsRole::GetFrameRate, dwKind);
}
