#pragma once

#include "screenshare/component.h"

namespace test {

// A component whose host operations do nothing. What the session calls is left to a derived class.
class IdleComponent : public IComponentAS {
public:
    std::uint32_t GetTypeCode() override { return 0; }
    SsErrorCode Initialize(const SsComParam*) override { return 0; }
    SsErrorCode UnInitialize() override { return 0; }
    void AttachSessionInfo(MC_Conference*, std::uint8_t, std::uint8_t, std::uint8_t,
                           const std::uint8_t*) override {}
    void AddRef() override {}
    SsErrorCode Release() override { return 0; }
    void UserJoin(const SsUserJoinInfo*) override {}
    void UserLeave(const SsUserJoinInfo*) override {}
    SsErrorCode RegSink(IComponentASSink*) override { return 0; }
    SsErrorCode SH_SetProp(std::uint32_t, const void*, std::uint32_t) override { return 0; }
    SsErrorCode SH_GetProp(std::uint32_t, void*, std::uint32_t) override { return 0; }
    SsErrorCode SH_Start() override { return 0; }
    SsErrorCode SH_Stop() override { return 0; }
    SsErrorCode SH_UpdateAnnotBG() override { return 0; }
    SsErrorCode SH_UpdateScreenSize(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_SetSharingType(std::uint32_t) override { return 0; }
    SsErrorCode SH_SetAnnoWndState(std::uint32_t) override { return 0; }
    SsErrorCode SetUserPrivilege(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_ReqPrivilege(std::uint32_t) override { return 0; }
    SsErrorCode SH_GetScreenData(SsRenderData*) override { return 0; }
    SsErrorCode SH_LockRenderData(std::uint32_t) override { return 0; }
    SsErrorCode SH_LockScreenData(SsRenderData*) override { return 0; }
    SsErrorCode SH_UnlockScreenData() override { return 0; }
    SsErrorCode SH_GetNetworkBitRate(std::uint32_t*) override { return 0; }
    SsErrorCode SH_PaintAnnotation() override { return 0; }
    SsErrorCode SH_GetAppList(SsAppWndInfo*, std::uint32_t*) override { return 0; }
    SsErrorCode SH_SetSharingApp(SsWindow, std::uint32_t) override { return 0; }
    SsErrorCode SH_BeginAnno() override { return 0; }
    SsErrorCode SH_EndAnno() override { return 0; }
    SsErrorCode SH_AnnoSetPro() override { return 0; }
    SsErrorCode SH_AnnoMove() override { return 0; }
    SsErrorCode SH_AnnoHittest() override { return 0; }
    SsErrorCode SH_AnnoDelete() override { return 0; }
    SsErrorCode SH_AnnoDraw() override { return 0; }
    SsErrorCode SH_Attach(std::int32_t, SsWindow) override { return 0; }
    SsErrorCode SH_Detach(std::int32_t) override { return 0; }
    SsErrorCode SH_GetAuxStatis(SsAuxStatistics*) override { return 0; }
    SsErrorCode SH_GetAuxBandWidth(std::uint32_t*) override { return 0; }
    SsErrorCode SH_SetAuxBandWidth(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_SetDataTmmbr(std::uint32_t) override { return 0; }
    std::uint32_t SH_UpdateFrameRate(std::uint32_t, SsFrameRateInfo*) override { return 0; }
    std::uint32_t SH_GetCurFrameRate(std::uint32_t) override { return 0; }
    std::uint32_t SH_IsTmmbrEnable() override { return 0; }
    SsErrorCode SH_SetSessionOwner(std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_SetSessionOwnerForNewShareToken(std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_SendUserDefineData(std::uint32_t, std::uint32_t, const void*, std::uint32_t) override {
        return 0;
    }
    SsErrorCode SH_InputWindowMsg(std::uint32_t, std::uintptr_t, std::intptr_t, std::uint32_t,
                                  std::uint32_t) override {
        return 0;
    }
    SsErrorCode SH_FlushScreenData() override { return 0; }
    SsErrorCode SH_SetTransparentWindow(SsWindow, std::uint32_t) override { return 0; }
    SsErrorCode SH_GetDisplayCount(std::uint32_t*) override { return 0; }
    SsErrorCode SH_GetDisplayInfo(std::uint32_t, CapMgrMonitorInfo*) override { return 0; }
    SsErrorCode SH_GetDisplayThumbnail(std::uint32_t, std::uint32_t, std::uint32_t, void*) override {
        return 0;
    }
    SsErrorCode SH_SetSharingDisplayIndex(std::uint32_t) override { return 0; }
    SsErrorCode SH_SetSharingCamera(SsCameraInfo) override { return 0; }
    SsErrorCode SH_InitResources(const char*, std::uint32_t) override { return 0; }
    SsErrorCode SH_RegCustomerAnnot(const SsAnnoPicture*, std::uint32_t) override { return 0; }
    SsErrorCode SH_CreateAnnotStart(std::uint32_t, std::uint32_t, const SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_CreateAnnotUpdate(SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_CreateAnnotDone(std::uint8_t, std::uint32_t*) override { return 0; }
    SsErrorCode SH_EditAnnotStart(const std::uint32_t*, std::uint32_t, std::int32_t, std::int32_t,
                                  const SsAnnoPoint*) override {
        return 0;
    }
    SsErrorCode SH_EditAnnotUpdate(const SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_EditAnnotDone(std::uint8_t) override { return 0; }
    SsErrorCode SH_LaserPointerCreate(const SsAnnoPoint*, std::uint32_t, std::uint32_t, std::uint32_t,
                                      std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t,
                                      const SsAnnoPoint*) override {
        return 0;
    }
    SsErrorCode SH_LaserPointerMove(const SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_LaserPointerStop() override { return 0; }
    SsErrorCode SH_AnnotTextCreate(const SsAnnoText*, std::uint32_t*) override { return 0; }
    SsErrorCode SH_AnnotTextUpdate(std::uint32_t, const SsAnnoText*, std::uint32_t) override { return 0; }
    SsErrorCode SH_AnnotTextGetInfo(std::uint32_t, SsAnnoText*) override { return 0; }
    SsErrorCode SH_HitTest(const SsAnnoPoint*, std::uint32_t, std::uint32_t, std::int32_t*, std::int32_t*,
                           std::uint32_t*) override {
        return 0;
    }
    SsErrorCode SH_HitTestRect(SsRect*, std::uint32_t, std::uint32_t, std::uint32_t*,
                               std::uint32_t*) override {
        return 0;
    }
    SsErrorCode SH_HitTestLine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t,
                               std::uint32_t, std::uint32_t*, std::uint32_t*) override {
        return 0;
    }
    SsErrorCode SH_SelectStart(const SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_SelectUpdate(const SsAnnoPoint*) override { return 0; }
    SsErrorCode SH_SelectDone(std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t*,
                              std::uint32_t*) override {
        return 0;
    }
    SsErrorCode SH_SelectAnnot(std::uint32_t) override { return 0; }
    SsErrorCode SH_SelectAnnots(const std::uint32_t*, std::uint32_t, std::uint32_t, std::uint32_t,
                                std::uint8_t) override {
        return 0;
    }
    SsErrorCode SH_UnSelectAnnot(std::uint32_t) override { return 0; }
    SsErrorCode SH_UnSelectAnnots(const std::uint32_t*, std::uint32_t, std::uint8_t) override { return 0; }
    SsErrorCode SH_DeleteAnnot(std::uint32_t) override { return 0; }
    SsErrorCode SH_DeleteAnnots(const std::uint32_t*, std::uint32_t) override { return 0; }
    SsErrorCode SH_SetPen(std::uint32_t, const SsAnnoPen*, SsAnnoPen*) override { return 0; }
    SsErrorCode SH_SetBrush(const SsAnnoBrush*, SsAnnoBrush*) override { return 0; }
    SsErrorCode SH_GetAnnotInfo(std::uint32_t, SsAnnoInfo*) override { return 0; }
    SsErrorCode SH_ViewCaptureUpdateData(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                         std::uint32_t, std::uint32_t) override {
        return 0;
    }
    SsErrorCode SH_ResolutionChanged(std::uint32_t, std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_SaveAsPicture(const char*) override { return 0; }
    SsErrorCode SH_OnTokenParameterInd(const SsTokenParameter*, std::uint32_t) override { return 0; }
    void SH_GetEncodeInfo(std::uint32_t, SsEncodeInfo*) override {}
    SsErrorCode SetBgColor(std::uint32_t) override { return 0; }
    SsErrorCode NotifyVezoParamAudioShare(std::uint32_t, std::uint32_t) override { return 0; }
    SsErrorCode NotifyAudioShareResult(std::uint32_t) override { return 0; }
    SsErrorCode NotifyTokenInd(std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t) override { return 0; }
    SsErrorCode SH_GetScreenAux(void*) override { return 0; }
};

}  // namespace test
