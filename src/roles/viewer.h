#pragma once

#include "roles/role.h"
#include "t120/communication/h/codec_message.h"

class CSsController;
class CSsCoreKeyEventPDUSignal;
class CSsCursorPlayer;
class CSsDecoder;

// The role of every node that does not hold the token. It announces nothing itself: it follows the holder's
// share state, decodes and draws the picture, and while it has control sends its window's input.
class CSsRoleViewer final : public CSsRole {
public:
    explicit CSsRoleViewer(std::uint32_t dwDevOs);
    ~CSsRoleViewer() override;

    // ---- viewer.cpp

    SsErrorCode Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID, CSsNetwork* pNetwork) override;
    SsErrorCode OnUserJoin(std::uint32_t dwNodeID) override;
    SsErrorCode OnUserLeave(std::uint32_t dwNodeID) override;
    SsErrorCode RoleChange() override;
    SsErrorCode RoleInit(std::uint32_t dwHolderType, std::uint32_t dwHolderID) override;
    SsErrorCode Stop(bool bSendSignal) override;
    SsErrorCode HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                   std::uint32_t dwParam2) override;
    SsErrorCode CallBackCapbility() override;
    void RefreshShareStrategy() override;

    // What only a sharer can do.
    SsErrorCode Start() override;
    SsErrorCode Reset() override;
    SsErrorCode BeginAnno() override;
    SsErrorCode EndAnno(bool bSendSignal) override;
    SsErrorCode SetSharingType(std::uint32_t) override { return SS_ERR_REFUSED; }
    SsErrorCode GetAppList(SsAppWndInfo*, std::uint32_t*) override { return SS_ERR_INVALIDSTATE; }
    SsErrorCode SH_SetSharingApp(SsWindow, std::uint32_t) override { return SS_ERR_INVALIDSTATE; }
    SsErrorCode SetTransparentWindow(SsWindow, std::uint32_t) override { return SS_ERR_INVALIDSTATE; }
    SsErrorCode SetSharingDisplayIndex(std::uint32_t) override { return SS_ERR_INVALIDSTATE; }
    SsErrorCode SetCameraInfo(const SsCameraInfo&) override { return SS_ERR_INVALIDSTATE; }
    SsErrorCode OnReceiveKeyFramePDU(const std::uint8_t*, std::uint32_t) override {
        return SS_ERR_INVALIDSTATE;
    }
    SsErrorCode OnReceiveKeyInputPDU(std::uint32_t, const std::uint8_t*, std::uint32_t) override {
        return SS_ERR_INVALIDSTATE;
    }
    SsErrorCode OnReceiveMouseInputPDU(std::uint32_t, const std::uint8_t*, std::uint32_t) override {
        return SS_ERR_INVALIDSTATE;
    }
    std::uint32_t UpdateFrameRate(std::uint32_t, SsFrameRateInfo*) override { return kNoFrameRate; }
    std::uint32_t GetFrameRate(std::uint32_t) override { return kNoFrameRate; }

    // ---- viewer_share_state.cpp

    SsErrorCode OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData, std::uint32_t dwLen,
                                std::uint32_t dwSrcID) override;
    SsErrorCode HandleShareStateInd(SsShareState stStateRecv) override;
    SsErrorCode HandleShareStateCfm(SsShareStateCfm stCfm) override;

    // ---- viewer_decode.cpp

    SsErrorCode SetRedistributedTmmbr(std::uint32_t dwBitRate) override;
    SsErrorCode GetQosStatics(SsQosCodecInfo* pInfo) override;

    // ---- viewer_render.cpp

    SsErrorCode AttachWnd(SsWindow hWnd, std::int32_t iType) override;
    SsErrorCode DetachWnd() override;
    SsErrorCode FlushScreenData() override;
    SsErrorCode OnSaveAsPic(const char* szFileName) override;
    SsErrorCode LockScreenData(std::uint32_t dwOperation) override;
    // Fits the picture into the view size of the settings, and stores the result there.
    void HandleViewSizeChanged();

    // ---- viewer_annotation.cpp

    SsErrorCode UpdateAnnotBG() override;
    void SetBgColor(std::uint32_t dwColor) override;

    // ---- viewer_control.cpp

    SsErrorCode SendPDUReqPrivilege(std::uint32_t dwPrivilegeType, std::uint32_t dwHolderID) override;
    SsErrorCode OnReceiveRemoteControlPDU(std::uint16_t wSubType, std::uint32_t dwParam1,
                                          std::uint32_t dwParam2) override;
    SsErrorCode OnRecieveCtrlCapPDU(const CSsSharerCtrlCapPDUSignal& pdu) override;
    SsErrorCode OnReceiveMouseMovePDU(const CSsSharerCursorMovePDUSignal& pdu) override;
    SsErrorCode OnReceiveCursorShapePDU(const CSsSharerCursorBitmapPDUSignal& pdu) override;
    SsErrorCode HandleWndMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    static constexpr std::uint32_t kNoFrameRate = 0xFFFFFFFF;

    // viewer.cpp
    SsErrorCode InitOption() override;
    std::uint32_t HandleTask(SsTaskType dwTaskType) override;

    // viewer_share_state.cpp
    bool IsAcceptable(const SsShareState& stStateRecv) const;
    void FollowPrivateChannel(const SsShareState& stStateRecv);
    void FollowMajorState(const SsShareState& stStateRecv);
    void FollowSubState(const SsShareState& stStateRecv);
    SsErrorCode OnRecvStartView(SsShareState stState);
    SsErrorCode OnRecvStopView();
    SsErrorCode OnRecvCodecInfoChange(SsShareState stState);
    void CallBackRemoteScreenSize();
    void CallBackRealScreenSize(SsSize stSize);

    // viewer_pipeline.cpp
    SsErrorCode StartView(const SsShareState& stState);
    SsErrorCode BuildView(const SsShareState& stState);
    SsErrorCode StopView();
    SsErrorCode ResetView(const SsShareState& stState);
    void SetViewInfo(SsWindow hWnd);
    // A frame record of the share's size, without pixels.
    static SsBmpData DescribePicture(const SsShareState& stState);
    SsErrorCode InitFramePduBuff(const SsShareState& stState);
    SsErrorCode InitRender();
    SsErrorCode StartTask();
    SsErrorCode StopTask();
    SsErrorCode StartRenderHandler();
    SsErrorCode StopRenderHandler();

    // viewer_decode.cpp
    SsErrorCode InitDecoder(const SsShareState& stState);
    SsErrorCode UninitDecoder();
    SsErrorCode DecodePdu(const SsPduEntry& pdu) override;
    void PrintInfo() override;
    void ReportQosStatics() override;
    static void DecodeMsgCallBack(std::uint64_t ullUserID, SsDecodeMsgType eMsg, const void* pData);
    void RequestKeyFrame();
    void CallBackKeyFrame();

    // viewer_render.cpp
    void RenderTask();
    SsErrorCode RenderFrame() override;
    SsErrorCode RenderPicture();
    SsErrorCode RenderAnnotation();
    SsErrorCode CheckStillIn(SsSubState eSubState) const;

    // viewer_annotation.cpp
    SsErrorCode OnRecvStartAnno(const SsShareState& stStateRecv);
    SsErrorCode OnRecvStopAnno(bool bCallback);
    void StartAnno(std::uint32_t dwPPI);
    SsErrorCode EndAnno();
    void RequestAnnoBackground();
    void RepeatOverdueBackgroundRequest();

    // viewer_control.cpp
    bool HoldsControl() const;
    void ClearPrivilege(std::uint32_t dwControllerID) override;
    void OnSetControler(std::uint32_t dwNodeID, std::uint32_t dwAction) override;
    SsErrorCode SendPDUWndMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam);
    SsErrorCode SendInput(CSsSessionSignal& pdu);
    void AfterRenderPass() override;
    void SendReleaseKeyForWindowLossFocus();
    void ReleaseModifier(std::uint8_t ucVirtualKey, bool bExtended);
    SsErrorCode CursorAdaptViewSize();

    std::unique_ptr<CSsDecoder> m_pDecoder;  // only while a view runs
    const std::unique_ptr<CSsController> m_pController;
    const std::unique_ptr<CSsCursorPlayer> m_pCursorPlayer;
    bool m_bFocusKeysReleased = false;  // render task only
    // When to ask again for an annotation's background; 0 when it has one.
    std::atomic<std::uint32_t> m_dwAnnoBgDeadline = 0;
    std::uint32_t m_dwMouseMoveNum = 0;
};
