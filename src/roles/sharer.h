/*
 * Combines capture, encoding, local rendering, annotation and remote control of a share behind the
 * common role interface. Calls from the host and the session arrive through the overrides, while
 * the tasks enter through HandleTask and then run their loops side by side. Both work on the data
 * members at the end of the class, which are grouped by who may touch them and when. A new member
 * belongs in the group whose rule it can keep, since no lock is declared here.
 */
#pragma once

#include "interaction/control/player.h"
#include "media/capture/app_wnd_win.h"
#include "media/capture/capture.h"
#include "roles/key_frame_limit.h"
#include "roles/role.h"
#include "t120/communication/h/codec_message.h"

// Forward declarations are enough for members held by unique_ptr, as long as the constructor and
// destructor are defined where the full types are known. That is why neither is written inline.
class CSsAnnoWnd;
class CSsCursor;
class CSsEncoder;
class CSsSimulate;
// A method may be declared to return an incomplete type; the full type is needed only where the
// method is defined or called.
struct SsShareWndInfo;
// A plain enum can be declared ahead only with its underlying type fixed, and the definition has
// to name the same one.
enum SsEncodeContent : std::uint32_t;

// The role of the node that holds the token.
//
//     Idle --Start--> Announced --the media server's confirmation--> Sharing <--> Annotating
//
// Nothing is captured before the confirmation. Stop leads back to Idle from anywhere, and Reset rebuilds a
// running share without waiting for a confirmation.
class CSsRoleSharer final : public CSsRole, public CSsKeyFrameLimit, public CSsPlayerCallback {
public:
    explicit CSsRoleSharer(std::uint32_t dwDevOs);
    ~CSsRoleSharer() override;

    // ---- sharer.cpp

    SsErrorCode Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID, CSsNetwork* pNetwork) override;
    void UserJoin(const SsUserJoinInfo& user) override;
    void UserLeave(const SsUserJoinInfo& user) override;
    SsErrorCode OnUserJoin(std::uint32_t dwNodeID) override;
    SsErrorCode OnUserLeave(std::uint32_t dwNodeID) override;
    SsErrorCode RoleChange() override;
    SsErrorCode RoleInit(std::uint32_t dwHolderType, std::uint32_t dwHolderID) override;
    SsErrorCode CallBackCapbility() override;
    SsErrorCode GetShareEncodeParams(SsEncodeParams* pParams) const;

    // ---- sharer_start_stop.cpp

    SsErrorCode Start() override;
    SsErrorCode Reset() override;
    // RoleChange passes false, so a share that ends that way sends no stop signal.
    SsErrorCode Stop(bool bSendSignal) override;
    SsErrorCode HandleShareStateCfm(SsShareStateCfm stCfm) override;

    // ---- sharer_signals.cpp

    SsErrorCode OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData, std::uint32_t dwLen,
                                std::uint32_t dwSrcID) override;
    SsErrorCode HandleShareStateInd(SsShareState stState) override;

    // ---- sharer_source.cpp

    SsErrorCode SetSharingType(std::uint32_t dwShareType) override;
    SsErrorCode GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) override;
    SsErrorCode SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) override;
    SsErrorCode SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) override;
    SsErrorCode SetSharingDisplayIndex(std::uint32_t dwIndex) override;
    SsErrorCode SetCameraInfo(const SsCameraInfo& stCamera) override;
    SsErrorCode HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                   std::uint32_t dwParam2) override;
    void RefreshShareStrategy() override;
    // Not an override, like ViewCaptureUpdataData below, so it can be called only through the
    // sharer's own type and not through CSsRole.
    SsErrorCode ResolutionChanged(std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint32_t dwBitCount);
    SsErrorCode ViewCaptureUpdataData(std::uint32_t dwWord1, std::uint32_t dwWord2, std::uint32_t dwWord3,
                                      std::uint32_t dwWord4, std::uint32_t dwWord5, std::uint32_t dwWord6);

    // ---- sharer_rates.cpp

    SsErrorCode OnReceiveKeyFramePDU(const std::uint8_t* pData, std::uint32_t dwLen) override;
    SsErrorCode HandleKeyFrameReq(std::uint32_t dwReason) override;
    SsErrorCode SetRedistributedTmmbr(std::uint32_t dwBitRate) override;
    std::uint32_t UpdateFrameRate(std::uint32_t cpuAutoCtrlResult, SsFrameRateInfo* pInfo) override;
    std::uint32_t GetFrameRate(std::uint32_t dwKind) override;
    SsErrorCode GetQosStatics(SsQosCodecInfo* pInfo) override;

    // ---- sharer_render.cpp, sharer_screenshot.cpp

    SsErrorCode AttachWnd(SsWindow hWnd, std::int32_t iType) override;
    SsErrorCode DetachWnd() override;
    SsErrorCode FlushScreenData() override;
    // Does nothing and reports success, so callers that work with either role can go on. The lock
    // on the render's data is taken by GetLockScreenData in the base class.
    SsErrorCode LockScreenData(std::uint32_t) override { return VC_OK; }
    SsErrorCode OnSaveAsPic(const char* szFileName) override;

    // ---- sharer_annotation.cpp

    SsErrorCode BeginAnno() override;
    SsErrorCode EndAnno(bool bSendSignal) override;
    void SetBgColor(std::uint32_t dwColor) override;
    void SetHaveOldTypeUser(bool bHaveOldTypeUser) override;
    // Also outside the common interface; the state is a number here, not a bool.
    SsErrorCode SetAnnoWndState(std::uint32_t bShow);

    // ---- sharer_control.cpp

    SsErrorCode SendPDUReqPrivilege(std::uint32_t dwPrivilegeType, std::uint32_t dwHolderID) override;
    SsErrorCode OnReceiveRemoteControlPDU(std::uint16_t wSubType, std::uint32_t dwParam1,
                                          std::uint32_t dwParam2) override;
    SsErrorCode OnReceiveKeyInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                     std::uint32_t dwLen) override;
    SsErrorCode OnReceiveMouseInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                       std::uint32_t dwLen) override;
    // Window messages are not processed in this role, and SS_ERR_FAILED tells the caller so.
    SsErrorCode HandleWndMsg(std::uint32_t, std::uintptr_t, std::intptr_t) override { return SS_ERR_FAILED; }

private:
    // Monitor pixels for each pixel of the picture.
    struct Scale {
        // The axes are kept apart because the picture need not have the monitor's proportions.
        // With a monitor 1920 wide and a picture 960 wide, x is 2.0, and picture column 100 lies
        // at monitor column 200. The default of 1.0 means equal sizes.
        double x = 1.0;
        double y = 1.0;
    };

    // sharer.cpp
    SsErrorCode InitOption() override;
    // Private here, yet still reached through the base class, as access is checked against the
    // type the call is made on.
    std::uint32_t HandleTask(SsTaskType dwTaskType) override;

    // sharer_start_stop.cpp
    SsErrorCode Announce();
    SsErrorCode WithdrawAnnouncement(bool bSendSignal);
    SsErrorCode RestartShare();
    void StopAnnotation(const char* szStepText);
    SsErrorCode StartShare();
    SsErrorCode PrepareShare();
    SsErrorCode StopShare(bool bFlush);
    SsErrorCode ReleaseShare(bool bFlush);

    // sharer_signals.cpp
    SsErrorCode RefreshInfo();
    // Called on both ways into a blank state, from InitOption and from RoleChange.
    SsErrorCode ReSetEncodeType();
    SsErrorCode CheckShareState();
    SsErrorCode SendStartSingnal();
    SsErrorCode SendStopSingnal();
    SsErrorCode SendStartAnnoSingnal();
    SsErrorCode SendStopAnnoSingnal();
    SsErrorCode SendStateIndSingnal(const SsShareState& stState);

    // sharer_pipeline.cpp
    SsErrorCode InitCap(SsBmpData* pFrameInfo);
    SsErrorCode StartCap();
    SsErrorCode StopCap(bool bFlush);
    SsErrorCode ResetCap();
    SsErrorCode UninitCap();
    SsErrorCode InitEncoder();
    SsErrorCode UninitEncoder();
    // Static, so it has no object of its own; ullUserID is the only argument that can identify
    // one.
    static void EncodeMsgCallBack(std::uint64_t ullUserID, SsDecodeMsgType eMsg, const void* pData);
    Scale GetScale() const;
    // Of the running capture: the record's share type may have been changed since, for the next share.
    bool CapturesCamera() const { return m_dwCapShareType == SS_SHARE_TYPE_CAMERA; }

    // sharer_source.cpp
    SsErrorCode OnDisplayChange();
    // Returns both values through its reference parameters and leaves the role unchanged.
    void GetMonitorWidthAndHight(std::uint32_t& dwWidth, std::uint32_t& dwHeight) const;

    // sharer_tasks.cpp
    SsErrorCode StartTask();
    SsErrorCode StopShareTask(bool bFlush);
    SsErrorCode StopTask();
    SsErrorCode StartEncodeHandler();
    SsErrorCode StopEncodeHandler();
    SsErrorCode StartCursorHandler();
    SsErrorCode StopCursorHandler();
    SsErrorCode Pause();
    SsErrorCode PauseTask();
    SsErrorCode ResumeTask();
    SsErrorCode PauseTaskEx();
    SsErrorCode ResumeTaskEx();

    // sharer_encode.cpp
    void EncodeTask();
    // Belongs to the encode task: other threads only leave a wish in m_dwNewFrameRate, so the rate
    // does not change in the middle of a frame.
    void ApplyNewFrameRate();
    SsErrorCode Encode();
    SsErrorCode Cap();
    SsBmpData* EncodeFrame(SsFrameType eFrameType, SsEncodeContent eContent);
    // Called by DecodeFrame in the base class for each queued packet, on the decode task. The
    // entry goes back to the buffer right afterwards, so no pointer to it may be kept.
    SsErrorCode DecodePdu(const SsPduEntry& pdu) override;
    void ReportEncodeStatistics();
    // Called from the decode loop each time its print period has passed, so it runs on the decode
    // task and not on the encode task.
    void PrintInfo() override;

    // sharer_rates.cpp
    void ApplyCameraFrameRate(std::uint32_t dwFrameRate);

    // sharer_render.cpp
    SsErrorCode InitRender();
    SsErrorCode InitRenderCamera();
    SsErrorCode AttachCameraPreview(SsWindow hWnd);
    void ReplaceWithInternalRender(CSsRender& render);
    // Static, so what it needs to know has to come from the render passed in, not from the role.
    static std::shared_ptr<CSsRender> NewDerivedRender(const CSsRender& render);
    SsErrorCode StartRenderHandler();
    SsErrorCode StopRenderHandler();
    void ReleaseRender();
    void RenderTask();
    // One pass of the loop in RunRenderLoop, which ignores the result: a failed pass does not end
    // the loop.
    SsErrorCode RenderFrame() override;

    // sharer_annotation.cpp
    SsErrorCode BeginAnnoBase();
    SsErrorCode BeginAnnoEx();
    void AnnounceAnno(const char* szCaller);
    void BeginAnnoModel(const char* szCaller, SsWindow hAnnoWnd, std::uint32_t dwWndID);
    SsErrorCode ShowAnno(const char* szCaller);
    SsErrorCode EndAnnoBase(bool bSendSignal);
    SsErrorCode EndAnnoEx(bool bSendSignal);
    SsShareWndInfo GetShareWndInfo() const;
    void SetDynamicBg(bool bDynamicBg);
    // Either flag is enough. If the host wants the live screen but an older participant prevents
    // it, m_bSettingDynamicBg is true and m_bDynamicBg false, and the answer is still true. The
    // flags are read one after the other, not as a pair.
    bool WantsAnnoWindow() const { return m_bDynamicBg || m_bSettingDynamicBg; }

    // sharer_control.cpp
    SsErrorCode InitSimulator();
    SsErrorCode CheckController(std::uint32_t dwSrcID) const;
    // OnUserLeave calls this for each node that leaves, so it has to cope with nodes that never
    // had control.
    void ClearPrivilege(std::uint32_t dwControllerID) override;
    // Called after the privilege object has accepted the change and before the host is notified.
    void OnSetControler(std::uint32_t dwNodeID, std::uint32_t dwAction) override;
    // Called on a release only, after OnSetControler and before the host's notification.
    void ReleaseRemoteControlResources() override;
    void OnControlCursorPlay(const SsControlMouseEvent& stEvent) override;
    void OnControlKeyPlay(const SsControlKeyEvent& stEvent) override;

    // What the host chose; it outlasts a share.
    std::uint32_t m_dwMonitorIndex;
    SsCameraInfo m_stCameraInfo;
    SsCapParam m_stCapParam;
    // Emptied by InitOption whenever the role is prepared for a token holder, so the list does not
    // carry over from there.
    CSsAppWndWin m_AppWndWin;

    bool m_bStartPending = false;  // announced, and not yet confirmed

    // The running share. Set before its tasks start, and released after they have ended.
    std::uint32_t m_dwCapShareType = SS_SHARE_TYPE_DESKTOP;
    std::uint32_t m_dwMonitorWidth = 0;
    std::uint32_t m_dwMonitorHeight = 0;
    // Members go in reverse order of declaration, so the encoder is destroyed before the capture.
    // The destructor has joined the tasks by then.
    std::unique_ptr<CSsCapture> m_pCap;
    std::unique_ptr<CSsEncoder> m_pEncoder;

    // No task uses these.
    std::int32_t m_displayOrgX = 0;
    std::int32_t m_displayOrgY = 0;
    std::uint32_t m_dwMaxFrameRate = 0;
    // Has no lock, unlike the render behind GetRender, so handing it to a task would need one.
    std::shared_ptr<CSsRender> m_pRenderCamera;
    bool m_bHaveOldTypeUser = false;
    // The pointer is fixed for the life of the role, though the object behind it can change. It is
    // created in the constructor, so it needs no null check.
    const std::unique_ptr<CSsSimulate> m_pSimulate;
    CSsControlCursorPlayer m_ControlCursorPlayer;
    CSsControlKeyPlayer m_ControlKeyPlayer;

    // Safe on any thread.
    std::atomic<std::uint32_t> m_dwTaskStateRender = SS_TASK_STATE_NULL;
    std::atomic<std::uint32_t> m_dwFrameRate = 0;     // in force
    // Kept apart from the rate in force, so that a request from any thread is a single atomic
    // store and the encode task picks the moment to switch.
    std::atomic<std::uint32_t> m_dwNewFrameRate = 0;  // for the encode task to apply
    std::atomic<bool> m_bSettingDynamicBg = false;    // the host wants to annotate over the live screen
    std::atomic<bool> m_bDynamicBg = false;           // and no older participant prevents it
    // The const covers the pointer alone: it is never reassigned, so reading it needs no lock.
    // Calls on the object from several threads rely on the object's own protection, and the same
    // goes for the window below.
    const std::unique_ptr<CSsCursor> m_pCursor;
    const std::unique_ptr<CSsAnnoWnd> m_pAnnoWnd;
};
