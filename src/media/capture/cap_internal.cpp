#include "media/capture/cap_internal.h"

#include <algorithm>

#include "component/services/setting.h"
#include "media/capture/gpu_detect.h"
#include "media/frame_data.h"
#include "platform/capture/capture_manager.h"
#include "platform/win32/clock.h"
#include "platform/win32/dwm.h"
#include "util/log.h"
#include "util/memory_copy.h"
#include "util/system.h"

namespace {

// From this rate up, desktop composition slows the older systems' capture too much.
constexpr std::uint32_t kRateWithoutComposition = 15;

SsCaptureType ChooseByComposition() {
    const std::uint32_t dwRate = CSsSetting::GetInstance()->GetFrameRateByBitRate();
    if (dwRate >= kRateWithoutComposition) {
        SS_INFO("[GDI]CSsCapInternal::RefreshCapType enable composition, framesize:" << dwRate);
        DwmEnableComposition(DWM_EC_DISABLECOMPOSITION);
    }
    BOOL bComposition = TRUE;
    DwmIsCompositionEnabled(&bComposition);
    return bComposition ? SC_CAPTURE_GDI : SC_CAPTURE_GDIEX;
}

SsCaptureType ChooseByAdapters() {
    SsCaptureType eType = SC_CAPTURE_MAGEX;
    if (!CSsGpuDetect::Detect()) {
        SS_INFO("[GDI]RefreshCapType, SC_CAPTURE_GDIEX instread of  SC_CAPTURE_MAGEX");
        eType = SC_CAPTURE_GDIEX;
    }
    const SsCaptureType eUserType = CSsSetting::GetInstance()->GetPropCapType();
    SS_INFO("RefreshCapType, userCapType:" << eUserType);
    if (eUserType == SC_CAPTURE_GDIEX) {
        SS_INFO("[CAP]RefreshCapType, user set capture type GDIEX.");
        eType = SC_CAPTURE_GDIEX;
    }
    return eType;
}

// Copies what `change` names of the picture, all of it when it names no picture. False, with nothing copied,
// when the picture does not fit the slot.
bool CopyRows(const std::uint8_t* pPixels, std::uint32_t dwDataSize, std::uint64_t ullLineSize,
              std::uint32_t dwHeight, const CapMgrPictureChange& change, SsBmpData& slot) {
    if (ullLineSize * dwHeight > dwDataSize) return false;
    // The whole copy also refuses, and says so, what does not fit.
    if (!change.dwPicture || dwDataSize == 0 || dwDataSize > slot.size) {
        return MacroMemcpy(slot.pBuffer, slot.size, pPixels, dwDataSize) != nullptr;
    }
    const std::uint64_t ullFirst = std::min(change.dwFirstRow, dwHeight);
    const std::uint64_t ullEnd = std::min<std::uint64_t>(ullFirst + change.dwRowCount, dwHeight);
    if (ullEnd == ullFirst) return true;
    const std::size_t nOffset = ullFirst * ullLineSize;
    return MacroMemcpy(slot.pBuffer + nOffset, slot.size - nOffset, pPixels + nOffset,
                       (ullEnd - ullFirst) * ullLineSize) != nullptr;
}

// `Record` is a CapMgrScreenData or a CapMgrAppData, whose pixels are `pPixels`.
template <class Record>
SsErrorCode CopyPicture(const Record& record, const std::uint8_t* pPixels, const CapMgrPictureChange& change,
                        SsBmpData& slot) {
    const std::uint64_t ullLineSize = std::uint64_t{record.dwWidth} * SS_BYTES_PER_PIXEL;
    if (!CopyRows(pPixels, record.dwDataSize, ullLineSize, record.dwHeight, change, slot)) {
        return SS_FAIL(SS_ERR_NOPICTURE, "<== CSsCapInternal::CapFrame() The picture does not fit, "
                                             << record.dwWidth << "x" << record.dwHeight
                                             << ", size:" << record.dwDataSize << ", slot:" << slot.size);
    }
    slot.uiBmpWidth = record.dwWidth;
    slot.uiBmpHeight = record.dwHeight;
    slot.uiBitCount = SS_BIT_COUNT;
    slot.iLineOffset = static_cast<std::int32_t>(ullLineSize);
    slot.time = timeGetTime();
    return VC_OK;
}

}  // namespace

CSsCapInternal::CSsCapInternal() {
    SS_INFO("=== CSsCapInternal::CSsCapInternal() m_dwShareType:" << m_dwShareType);
}

void CSsCapInternal::RefreshCapType() {
    const SsOsVersion eVersion = System::GetOsVersionCode();
    SS_INFO("[CAP]sys version:" << eVersion);
    if (eVersion == SS_OS_6_0 || eVersion == SS_OS_6_1) {
        m_dwCapType = ChooseByComposition();
    } else if (eVersion == SS_OS_6_2 || eVersion == SS_OS_10_0) {
        m_dwCapType = ChooseByAdapters();
    } else {
        m_dwCapType = SC_CAPTURE_GDIEX;
    }
    SS_INFO("=== CSsCapInternal::RefreshCapType. dwCapType=" << m_dwCapType);
}

SsErrorCode CSsCapInternal::StartCap(SsFrameBuffer::CSsFrameData* pFrameData) {
    CSsCapture::StartCap(pFrameData);
    SS_INFO("==> CSsCapInternal::StartCap after base class startcap  ");
    m_bStarted = true;

    const CSsSetting* pSetting = CSsSetting::GetInstance();
    SS_INFO("=== CSsCapInternal::StartCap. dwCapType=" << m_dwCapType);
    const std::uint32_t dwResult = CapMgr_StartCapture(m_dwCaptureID, m_dwMonitorID, m_dwCapType,
                                                       m_dwShareType, pSetting->GetPropCustomVersion(), 0);
    SetRegionColor(SS_REGION_SHADOW, "shadowBrushInfo");
    SetRegionColor(SS_REGION_CLIP, "clipBrushInfo");
    if (dwResult != CAPMGR_OK) {
        CapMgr_StopCapture(m_dwCaptureID, true);
        return SS_ERR_CAPTURE_BASE + dwResult;
    }

    SetCaptureMaxFrameRate();
    if (pSetting->GetShareStrategy() == SS_STRATEGY_SMOOTHNESS) {
        SS_INFO("CSsCapInternal::StartCap, smoothness, update cap max frame rate.");
        CapMgr_UpdateFrameRate(m_dwCaptureID, SS_MAX_FRAME_RATE);
    }
    return VC_OK;
}

void CSsCapInternal::SetRegionColor(std::uint32_t dwRgnType, const char* szName) {
    SsRegionColor color{.dwRgnType = dwRgnType};
    if (CSsSetting::GetInstance()->GetProp(SS_PROP_REGION_COLOR, &color, sizeof color) != VC_OK) return;
    SS_INFO(szName << "...dwRgnType = " << color.dwRgnType << ", dwBrushType = " << color.dwBrushType
                   << ", dwClrref = " << color.dwClrref);
    // A clip record that the host never set names the shadow region, and would overwrite the shadow colour.
    CapMgr_SetAppShareBgColor(m_dwCaptureID, dwRgnType, color.dwBrushType, color.dwClrref);
}

void CSsCapInternal::SetCaptureMaxFrameRate() {
    std::uint32_t dwWidth, dwHeight;
    bool bScaled;
    GetMonitorSize(m_dwMonitorID, dwWidth, dwHeight);
    CalcCapSize(dwWidth, dwHeight, dwWidth, dwHeight, &bScaled);
    const CSsSetting* pSetting = CSsSetting::GetInstance();
    CapMgr_SetMaxFrameRate(m_dwCaptureID, pSetting->GetMaxFrameRate(pSetting->GetPropCodecType(), dwWidth,
                                                                    dwHeight, /*bNego=*/false, bScaled));
}

SsErrorCode CSsCapInternal::CapFrame() {
    const std::lock_guard lock(m_lock);
    SsBmpData* pSlot = TakeSlot();
    if (!pSlot) return SS_ERR_INVALIDPARAM;

    if (m_dwShareType == SS_SHARE_TYPE_DESKTOP) {
        SS_TRY(CopyScreen(*pSlot));
    } else if (m_dwShareType == SS_SHARE_TYPE_APP) {
        SS_TRY(CopyApp(*pSlot));
    } else {
        return SS_FAIL(SS_ERR_NOPICTURE,
                       "<== CSsCapInternal::CapFrame() Invalid Sharing Type, Type:" << m_dwShareType);
    }
    m_pFrameData.load()->SetFrameReady(pSlot);
    return VC_OK;
}

SsErrorCode CSsCapInternal::CopyScreen(SsBmpData& slot) {
    const bool bSerial = CapMgr_IsSerialCapMode(m_dwCaptureID);
    const CapMgrScreenData stBmpData =
        bSerial ? CapMgr_CaptureScreenBuffer(m_dwCaptureID) : CapMgr_LockScreenBuffer(m_dwCaptureID);
    if (!stBmpData.pScreenData) {
        return SS_FAIL(SS_ERR_NOPICTURE, "<== CSsCapInternal::CapFrame, "
                                             << (bSerial ? "serial" : "parallel")
                                             << " mode, pBmpData.pScreenData is null..");
    }
    const SsErrorCode ret = CopyChanges(stBmpData, stBmpData.pScreenData, slot);
    if (!bSerial) CapMgr_UnlockScreenBuffer(m_dwCaptureID);
    return ret;
}

SsErrorCode CSsCapInternal::CopyApp(SsBmpData& slot) {
    const bool bSerial = CapMgr_IsSerialCapMode(m_dwCaptureID);
    const CapMgrAppData stBmpData =
        bSerial ? CapMgr_CaptureAppBuffer(m_dwCaptureID) : CapMgr_LockAppBuffer(m_dwCaptureID);
    if (!stBmpData.pAppData)
        return SS_FAIL(SS_ERR_NOPICTURE, "<== CSsCapInternal::CapFrame() NULL pBmpData.pAppData.");
    const SsErrorCode ret = CopyChanges(stBmpData, stBmpData.pAppData, slot);
    if (!bSerial) CapMgr_UnlockAppBuffer(m_dwCaptureID);
    return ret;
}

template <class Record>
SsErrorCode CSsCapInternal::CopyChanges(const Record& record, const std::uint8_t* pPixels, SsBmpData& slot) {
    const std::uint32_t dwCaptureID = m_dwCaptureID;
    const CapMgrPictureChange change =
        CapMgr_GetPictureChange(dwCaptureID, m_slotPictures.HeldIn(slot, dwCaptureID));
    SS_TRY(CopyPicture(record, pPixels, change, slot));
    m_slotPictures.Note(slot, dwCaptureID, change.dwPicture);
    return VC_OK;
}

SsErrorCode CSsCapInternal::ResetCap(std::uint32_t dwMonitorID) {
    SS_INFO("==> CSsCapInternal::ResetCap  dwMonitorID:" << dwMonitorID);
    if (dwMonitorID == m_dwMonitorID) {
        SS_WARN("CSsCapInternal::ResetCap()  m_dwMonitorID == dwMonitorID");
        return VC_OK;
    }

    const std::lock_guard lock(m_lock);
    if (StopCap(false) != VC_OK) SS_WARN("CSsCapInternal::ResetCap()  StopCap ERROR");
    SsBmpData unusedInfo;
    Init(dwMonitorID, &unusedInfo, SS_SHARE_TYPE_APP);
    const SsErrorCode ret = StartCap(m_pFrameData);
    if (ret != VC_OK) SS_WARN("CSsRoleSharer::ResetCap()  StartCap ERROR");
    SS_INFO("<== CSsCapInternal::ResetCap  iRet:" << ret);
    return ret;
}

SsErrorCode CSsCapInternal::StopCap(bool bFlush) {
    const std::lock_guard lock(m_lock);
    if (CapMgr_StopCapture(m_dwCaptureID, bFlush)) return VC_OK;
    return SS_FAIL(SS_ERR_FAILED, "CSsCapInternal::StopCap... StopCapture Failed.");
}

bool CSsCapInternal::PauseCapture() {
    CapMgr_PauseCapture(m_dwCaptureID);
    return true;
}

bool CSsCapInternal::ResumeCapture() {
    return CapMgr_IsSerialCapMode(m_dwCaptureID) || CapMgr_ResumeCapture(m_dwCaptureID);
}
