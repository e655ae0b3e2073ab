// What the host is answered when it calls too early, with bad arguments, or calls what nothing stands behind.

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "component/ctrl.h"
#include "screenshare/render_data.h"
#include "tests/support/trace_text.h"
#include "tests/support/xvfb.h"

namespace test {
namespace {

using testing::HasSubstr;

constexpr SsWindow kSomeWindow = 0x400001;

struct Answer {
    const char* szCall;
    std::function<std::uint32_t(CSsCtrl&)> call;
    std::uint32_t dwExpected;
};

void ExpectAnswers(CSsCtrl& component, const std::vector<Answer>& answers) {
    for (const Answer& answer : answers) {
        EXPECT_EQ(answer.call(component), answer.dwExpected) << answer.szCall;
    }
}

// What does not depend on the component's state: the same before and after Initialize.
std::vector<Answer> FixedAnswers() {
    return {
        {"GetTypeCode", [](CSsCtrl& c) { return c.GetTypeCode(); }, SS_COMPONENT_TYPE_CODE},
        {"SH_AnnoSetPro", [](CSsCtrl& c) { return c.SH_AnnoSetPro(); }, SS_ERR_NOTSUPPORT},
        {"SH_AnnoMove", [](CSsCtrl& c) { return c.SH_AnnoMove(); }, SS_ERR_NOTSUPPORT},
        {"SH_AnnoHittest", [](CSsCtrl& c) { return c.SH_AnnoHittest(); }, SS_ERR_NOTSUPPORT},
        {"SH_AnnoDelete", [](CSsCtrl& c) { return c.SH_AnnoDelete(); }, SS_ERR_NOTSUPPORT},
        {"SH_AnnoDraw", [](CSsCtrl& c) { return c.SH_AnnoDraw(); }, SS_ERR_NOTSUPPORT},
        {"SH_GetDisplayThumbnail", [](CSsCtrl& c) { return c.SH_GetDisplayThumbnail(0, 16, 16, nullptr); },
         SS_ERR_NOTSUPPORT},
        {"SH_GetScreenAux", [](CSsCtrl& c) { return c.SH_GetScreenAux(nullptr); }, SS_ERR_NOTSUPPORT},
        {"SH_SetSessionOwner", [](CSsCtrl& c) { return c.SH_SetSessionOwner(7, 1); }, SS_ERR_INVALIDPARAM},
        {"SH_SetSessionOwnerForNewShareToken",
         [](CSsCtrl& c) { return c.SH_SetSessionOwnerForNewShareToken(7, 1); }, SS_ERR_INVALIDPARAM},
        {"SH_GetNetworkBitRate",
         [](CSsCtrl& c) {
             std::uint32_t dwRate = 0;
             return c.SH_GetNetworkBitRate(&dwRate);
         },
         VC_OK},
        {"SH_PaintAnnotation", [](CSsCtrl& c) { return c.SH_PaintAnnotation(); }, VC_OK},
        {"SH_GetAuxBandWidth",
         [](CSsCtrl& c) {
             std::uint32_t dwBandWidth = 0;
             return c.SH_GetAuxBandWidth(&dwBandWidth);
         },
         VC_OK},
        {"SH_SetAuxBandWidth", [](CSsCtrl& c) { return c.SH_SetAuxBandWidth(100, 10, 1000); }, VC_OK},
        {"SH_UnlockScreenData without a lock", [](CSsCtrl& c) { return c.SH_UnlockScreenData(); }, VC_OK},
        {"SH_GetAuxStatis without a record", [](CSsCtrl& c) { return c.SH_GetAuxStatis(nullptr); },
         SS_ERR_INVALIDPARAM},
        {"SH_ReqPrivilege of no such type", [](CSsCtrl& c) { return c.SH_ReqPrivilege(3); },
         SS_ERR_INVALIDPARAM},
        {"SetUserPrivilege of the annotation type", [](CSsCtrl& c) { return c.SetUserPrivilege(7, 2, 1); },
         SS_ERR_INVALIDPARAM},
        {"SetUserPrivilege asking for control", [](CSsCtrl& c) { return c.SetUserPrivilege(7, 1, 3); },
         SS_ERR_INVALIDPARAM},
        {"SH_Attach of no such type", [](CSsCtrl& c) { return c.SH_Attach(7, kSomeWindow); },
         SS_ERR_INVALIDPARAM},
        {"SH_Attach of no window", [](CSsCtrl& c) { return c.SH_Attach(SS_ATTACH_VIEW, 0); },
         SS_ERR_INVALIDPARAM},
        {"SH_Detach of the camera preview", [](CSsCtrl& c) { return c.SH_Detach(SS_ATTACH_CAMERA_PREVIEW); },
         SS_ERR_INVALIDPARAM},
        {"SH_SaveAsPicture without a name", [](CSsCtrl& c) { return c.SH_SaveAsPicture(nullptr); },
         SS_ERR_INVALIDSTATE},
    };
}

TEST(HostInterface, BeforeInitializeEachOperationAnswersWithoutCallingAnything) {
    const Xvfb display;
    CSsCtrl component;
    ExpectAnswers(component, FixedAnswers());

    std::uint32_t dwValue = 0;
    SsRenderData screen{};
    const SsTokenParameter token{};
    ExpectAnswers(
        component,
        {
            {"SH_Start", [](CSsCtrl& c) { return c.SH_Start(); }, SS_ERR_INVALIDSTATE},
            {"SH_Stop", [](CSsCtrl& c) { return c.SH_Stop(); }, SS_ERR_INVALIDSTATE},
            {"SH_SetSharingType", [](CSsCtrl& c) { return c.SH_SetSharingType(SS_SHARE_TYPE_DESKTOP); },
             SS_ERR_INVALIDSTATE},
            {"SH_UpdateScreenSize", [](CSsCtrl& c) { return c.SH_UpdateScreenSize(3, 32, 0); }, VC_OK},
            {"SH_GetScreenData", [&](CSsCtrl& c) { return c.SH_GetScreenData(&screen); }, VC_OK},
            {"SH_LockScreenData", [&](CSsCtrl& c) { return c.SH_LockScreenData(&screen); }, SS_ERR_FAILED},
            {"SH_LockRenderData", [](CSsCtrl& c) { return c.SH_LockRenderData(SS_RENDER_LOCK); },
             SS_ERR_INVALIDSTATE},
            {"SH_Attach", [](CSsCtrl& c) { return c.SH_Attach(SS_ATTACH_VIEW, kSomeWindow); },
             SS_ERR_INVALIDPARAM},
            {"SH_Detach", [](CSsCtrl& c) { return c.SH_Detach(SS_ATTACH_VIEW); }, SS_ERR_INVALIDPARAM},
            {"SH_SetProp", [&](CSsCtrl& c) { return c.SH_SetProp(SS_PROP_MAX_BIT_RATE, &dwValue, 4); },
             SS_ERR_FAILED},
            {"SH_GetProp", [&](CSsCtrl& c) { return c.SH_GetProp(SS_PROP_MAX_BIT_RATE, &dwValue, 4); },
             SS_ERR_FAILED},
            {"SH_GetAuxStatis",
             [](CSsCtrl& c) {
                 SsAuxStatistics statistics;
                 return c.SH_GetAuxStatis(&statistics);
             },
             SS_ERR_FAILED},
            {"SetUserPrivilege", [](CSsCtrl& c) { return c.SetUserPrivilege(7, 1, 1); }, SS_ERR_INVALIDPARAM},
            {"SH_ReqPrivilege", [](CSsCtrl& c) { return c.SH_ReqPrivilege(1); }, SS_ERR_INVALIDPARAM},
            {"SH_UpdateAnnotBG", [](CSsCtrl& c) { return c.SH_UpdateAnnotBG(); }, SS_ERR_INVALIDSTATE},
            {"SH_BeginAnno", [](CSsCtrl& c) { return c.SH_BeginAnno(); }, SS_ERR_INVALIDSTATE},
            {"SH_EndAnno", [](CSsCtrl& c) { return c.SH_EndAnno(); }, SS_ERR_INVALIDSTATE},
            {"SH_SetAnnoWndState", [](CSsCtrl& c) { return c.SH_SetAnnoWndState(1); }, SS_ERR_INVALIDSTATE},
            {"SH_GetAppList",
             [&](CSsCtrl& c) {
                 std::uint32_t dwCount = 0;
                 return c.SH_GetAppList(nullptr, &dwCount);
             },
             SS_ERR_INVALIDSTATE},
            {"SH_SetSharingApp", [](CSsCtrl& c) { return c.SH_SetSharingApp(kSomeWindow, 1); },
             SS_ERR_INVALIDSTATE},
            {"SH_SetDataTmmbr", [](CSsCtrl& c) { return c.SH_SetDataTmmbr(500); }, VC_OK},
            {"SH_UpdateFrameRate", [](CSsCtrl& c) { return c.SH_UpdateFrameRate(1, nullptr); }, VC_OK},
            {"SH_GetCurFrameRate", [](CSsCtrl& c) { return c.SH_GetCurFrameRate(0); }, VC_OK},
            {"SH_IsTmmbrEnable", [](CSsCtrl& c) { return c.SH_IsTmmbrEnable(); }, VC_OK},
            {"SH_SendUserDefineData", [](CSsCtrl& c) { return c.SH_SendUserDefineData(1, 0, "hi", 2); },
             SS_ERR_INVALIDSTATE},
            {"SH_InputWindowMsg", [](CSsCtrl& c) { return c.SH_InputWindowMsg(0x200, 0, 0, 0, 0); },
             SS_ERR_INVALIDSTATE},
            {"SH_FlushScreenData", [](CSsCtrl& c) { return c.SH_FlushScreenData(); }, SS_ERR_INVALIDSTATE},
            {"SH_SetTransparentWindow", [](CSsCtrl& c) { return c.SH_SetTransparentWindow(kSomeWindow, 1); },
             SS_ERR_INVALIDSTATE},
            {"SH_GetDisplayCount", [&](CSsCtrl& c) { return c.SH_GetDisplayCount(&dwValue); },
             SS_ERR_INVALIDSTATE},
            {"SH_GetDisplayInfo", [](CSsCtrl& c) { return c.SH_GetDisplayInfo(0, nullptr); },
             SS_ERR_INVALIDSTATE},
            {"SH_SetSharingDisplayIndex", [](CSsCtrl& c) { return c.SH_SetSharingDisplayIndex(0); },
             SS_ERR_INVALIDSTATE},
            {"SH_SetSharingCamera", [](CSsCtrl& c) { return c.SH_SetSharingCamera(SsCameraInfo{}); },
             SS_ERR_INVALIDSTATE},
            {"SH_SaveAsPicture", [](CSsCtrl& c) { return c.SH_SaveAsPicture("never.bmp"); },
             SS_ERR_INVALIDSTATE},
            {"SH_InitResources", [](CSsCtrl& c) { return c.SH_InitResources(nullptr, 0); },
             SS_ERR_INVALIDSTATE},
            {"SH_SetPen", [](CSsCtrl& c) { return c.SH_SetPen(0, nullptr, nullptr); }, SS_ERR_INVALIDSTATE},
            {"SH_SelectAnnot", [](CSsCtrl& c) { return c.SH_SelectAnnot(1); }, SS_ERR_INVALIDSTATE},
            {"SH_CreateAnnotStart", [](CSsCtrl& c) { return c.SH_CreateAnnotStart(1, 0, nullptr); },
             SS_ERR_INVALIDSTATE},
            {"NotifyAudioShareResult", [](CSsCtrl& c) { return c.NotifyAudioShareResult(0); }, VC_OK},
            {"SH_OnTokenParameterInd", [&](CSsCtrl& c) { return c.SH_OnTokenParameterInd(&token, 0); },
             SS_ERR_INVALIDSTATE},
        });

    const TraceText trace(MC_TRACE_ERROR);
    EXPECT_EQ(component.SH_HitTest(nullptr, 0, 0, nullptr, nullptr, nullptr), SS_ERR_INVALIDSTATE);
    EXPECT_THAT(trace.Read(), HasSubstr("=== CSsCtrl::SH_HitTest. ret:1206"));
}

TEST(HostInterface, OnceInitializedTheFixedAnswersStandAndBadArgumentsChangeNothing) {
    const Xvfb display;
    CSsCtrl component;
    const SsComParam parameters;
    ASSERT_EQ(component.Initialize(&parameters), VC_OK);
    ExpectAnswers(component, FixedAnswers());

    // The statistics record is 48 bytes: a shorter buffer is left as the host gave it.
    std::array<std::uint8_t, 48> buffer;
    buffer.fill(0xA5);
    EXPECT_EQ(component.SH_GetProp(SS_PROP_CODEC_STATISTICS, buffer.data(), 40), SS_ERR_INVALIDPARAM);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xA5; }));
    EXPECT_EQ(component.SH_GetProp(SS_PROP_CODEC_STATISTICS, buffer.data(), 48), VC_OK);

    // Words three and five of the host's statistics are not the library's.
    SsAuxStatistics statistics;
    statistics.dwReserved1 = 0xA5A5A5A5;
    statistics.dwReserved2 = 0x5A5A5A5A;
    EXPECT_EQ(component.SH_GetAuxStatis(&statistics), VC_OK);
    EXPECT_EQ(statistics.dwReserved1, 0xA5A5A5A5);
    EXPECT_EQ(statistics.dwReserved2, 0x5A5A5A5A);
}

}  // namespace
}  // namespace test
