#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "component/services/event_track.h"
#include "component/services/task.h"
#include "interaction/annotation/anno_callback.h"
#include "roles/held_locks.h"
#include "roles/pacing.h"
#include "roles/state.h"
#include "screenshare/annotation.h"
#include "t120/communication/h/bmp_data.h"
#include "t120/communication/h/handlers.h"

class CMufArchive;
class CSsAnnotation;
class CSsDispatcher;
class CSsNetwork;
class CSsPduBuffer;
class CSsPrivilege;
class CSsRender;
class CSsSessionSignal;
class CSsSharerCtrlCapPDUSignal;
class CSsSharerCursorBitmapPDUSignal;
class CSsSharerCursorMovePDUSignal;
struct CapMgrMonitorInfo;
struct SsPduEntry;
struct SsPduInfo;
struct SsRenderData;
namespace SsFrameBuffer {
class CSsFrameData;
}

enum SsTaskState : std::uint32_t {
    SS_TASK_STATE_NULL = 0,  // every loop ends at its next test
    SS_TASK_STATE_RUNNING = 1,
    SS_ENCODE_STATE_PAUSE = 2,  // the sharer captures nothing, and encodes key frames only
};

// What the sharer and the viewer have in common, and the operations through which the component drives
// whichever is current.
//
// The component calls a role with its lock held, so no two of these calls overlap; the exceptions are marked.
// The role's tasks run beside them, and never take that lock. What the tasks use is made before they start,
// and released only after they have ended.
class CSsRole : public CSsTaskHandler,
                public CSsHandleMspData,
                public CSsHandleSessionData,
                public CSsHandleMspSignal,
                public CSsAnnoCB {
public:
    // The name is the derived class's, for the trace.
    CSsRole(const char* szName, std::uint32_t dwDevOs);
    // The owner stops the role first.
    ~CSsRole() override;

    // ---- Life cycle

    // The network must outlive the role. Until this call most operations answer SS_ERR_INVALIDPARAM.
    virtual SsErrorCode Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID, CSsNetwork* pNetwork);
    virtual void UserJoin(const SsUserJoinInfo& /*user*/) {}
    virtual void UserLeave(const SsUserJoinInfo& /*user*/) {}
    virtual SsErrorCode OnUserJoin(std::uint32_t dwNodeID) = 0;
    virtual SsErrorCode OnUserLeave(std::uint32_t dwNodeID) = 0;
    // The other role is about to become current.
    virtual SsErrorCode RoleChange() = 0;
    // The token has moved, and this role is current.
    virtual SsErrorCode RoleInit(std::uint32_t dwHolderType, std::uint32_t dwHolderID) = 0;
    virtual SsErrorCode Start() = 0;
    virtual SsErrorCode Reset() = 0;
    virtual SsErrorCode Stop(bool bSendSignal) = 0;
    virtual SsErrorCode OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData, std::uint32_t dwLen,
                                        std::uint32_t dwSrcID) = 0;
    virtual SsErrorCode HandleDisplayEvent(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                           std::uint32_t dwParam2) = 0;
    virtual SsErrorCode CallBackCapbility() = 0;
    bool IsInitialized() const { return m_pState != nullptr; }

    // ---- What is shared

    virtual SsErrorCode SetSharingType(std::uint32_t dwShareType) = 0;
    virtual SsErrorCode GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) = 0;
    virtual SsErrorCode SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) = 0;
    virtual SsErrorCode SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) = 0;
    virtual SsErrorCode SetSharingDisplayIndex(std::uint32_t dwIndex) = 0;
    virtual SsErrorCode SetCameraInfo(const SsCameraInfo& stCamera) = 0;
    virtual void RefreshShareStrategy() = 0;
    SsErrorCode GetDisplayCount(std::uint32_t* pdwCount);
    SsErrorCode GetDisplayInfo(std::uint32_t dwIndex, CapMgrMonitorInfo* pInfo);

    // ---- Media (role_intake.cpp)

    std::uint32_t HandleMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                std::uint32_t dwLen) final;
    std::uint32_t HandleSessionData(std::uint8_t ucDataType, const std::uint8_t* pData, std::uint32_t dwLen,
                                    std::uint32_t dwSrcID, bool bKey, std::uint32_t dwFrameID) final;
    virtual SsErrorCode OnReceiveKeyFramePDU(const std::uint8_t* pData, std::uint32_t dwLen) = 0;
    virtual SsErrorCode HandleKeyFrameReq(std::uint32_t /*dwReason*/) { return VC_OK; }
    virtual SsErrorCode SetRedistributedTmmbr(std::uint32_t dwBitRate) = 0;
    std::uint32_t IsTmmbrEnable();
    virtual std::uint32_t UpdateFrameRate(std::uint32_t cpuAutoCtrlResult, SsFrameRateInfo* pInfo) = 0;
    virtual std::uint32_t GetFrameRate(std::uint32_t dwKind) = 0;
    virtual SsErrorCode GetQosStatics(SsQosCodecInfo* pInfo) = 0;

    // ---- The picture (role_picture.cpp)

    virtual SsErrorCode AttachWnd(SsWindow hWnd, std::int32_t iType) = 0;
    virtual SsErrorCode DetachWnd() = 0;
    virtual SsErrorCode FlushScreenData() = 0;
    virtual SsErrorCode OnSaveAsPic(const char* szFileName) = 0;
    void SetRenderSizeChanged() { m_bRenderSizeChanged = true; }

    // These four come without the component's lock, on any thread.
    SsErrorCode GetScreenData(SsRenderData* pData);
    SsErrorCode GetLockScreenData(SsRenderData* pData);
    SsErrorCode GetUnlockScreenData();
    virtual SsErrorCode LockScreenData(std::uint32_t dwOperation) = 0;

    // ---- Peers and remote control (role_peers.cpp)

    void SendHelloPdu();
    SsErrorCode SendUserDefineData(std::uint32_t dwDataType, std::uint32_t dwDstNodeID, const void* pData,
                                   std::uint32_t dwLen);
    SsErrorCode HandleUserDefineData(std::uint32_t dwSrcID, const std::uint8_t* pData, std::uint32_t dwLen);
    // Tells the peers of an SsControlAction, and applies it if it is a grant or a release.
    SsErrorCode SendPDUSetControler(std::uint32_t dwNodeID, std::uint32_t dwAction, std::uint32_t dwPeerID);
    virtual SsErrorCode SendPDUReqPrivilege(std::uint32_t dwPrivilegeType, std::uint32_t dwHolderID) = 0;
    virtual SsErrorCode OnReceiveRemoteControlPDU(std::uint16_t wSubType, std::uint32_t dwParam1,
                                                  std::uint32_t dwParam2) = 0;
    virtual SsErrorCode OnReceiveKeyInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                             std::uint32_t dwLen) = 0;
    virtual SsErrorCode OnReceiveMouseInputPDU(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                               std::uint32_t dwLen) = 0;
    virtual SsErrorCode OnRecieveCtrlCapPDU(const CSsSharerCtrlCapPDUSignal&) { return VC_OK; }
    virtual SsErrorCode OnReceiveMouseMovePDU(const CSsSharerCursorMovePDUSignal&) { return VC_OK; }
    virtual SsErrorCode OnReceiveCursorShapePDU(const CSsSharerCursorBitmapPDUSignal&) { return VC_OK; }
    virtual SsErrorCode HandleWndMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam) = 0;

    // ---- Annotation (role_annotation.cpp)

    virtual SsErrorCode BeginAnno() = 0;
    virtual SsErrorCode EndAnno(bool bSendSignal) = 0;
    virtual SsErrorCode UpdateAnnotBG() { return VC_OK; }
    virtual void SetBgColor(std::uint32_t dwColor) = 0;
    virtual void SetHaveOldTypeUser(bool /*bHaveOldTypeUser*/) {}

    // Most of the host's operations only pass through to the CSsAnnotation operation of their name: some at
    // any time, the others while there is a share. The model's errors come back in the component's range.
    template <class... Params, class... Args>
    SsErrorCode Annotate(SsErrorCode (CSsAnnotation::*pfnOperation)(Params...), Args... args) {
        return FromModelResult((*m_pAnno.*pfnOperation)(args...));
    }
    template <class... Params, class... Args>
    SsErrorCode AnnotateShare(SsErrorCode (CSsAnnotation::*pfnOperation)(Params...), Args... args) {
        return HasShare() ? Annotate(pfnOperation, args...) : SS_ERR_INVALIDSTATE;
    }

    SsErrorCode InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor);
    SsErrorCode CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType, const SsAnnoPoint* pPoint);
    SsErrorCode CreateAnnotUpdate(SsAnnoPoint* pPoint);
    SsErrorCode CreateAnnotDone(std::uint8_t bCancel, std::uint32_t* pdwAnnoID);
    SsErrorCode HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                        std::int32_t* piGripX, std::int32_t* piGripY, std::uint32_t* pdwAnnoID);

    SsErrorCode HandleAnnoAdd(MC_Reg_Object* pObject, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                              bool bLaser);
    SsErrorCode HandleAnnoUpdate(const char* szEditName, const std::uint8_t* pData, std::uint32_t dwLen);
    SsErrorCode HandleEditDelete(std::uint32_t dwAnnoID, bool bLaser);

    // ---- Event track (role_tracking.cpp)

    void TrackCapability(SsEventTrackKind eKind, std::uint32_t dwFirstValue, std::uint32_t dwSecondValue);
    // Any thread.
    void TrackIFrameReq();

protected:
    // Entries of the receive queue: packets of the media engine, or whole frames of the screen codec.
    static constexpr std::uint32_t kMediaQueueSize = 2000;
    static constexpr std::uint32_t kFrameQueueSize = 15;
    static constexpr std::uint32_t kRenderIntervalMs = 17;

    // ---- role.cpp

    virtual SsErrorCode InitOption() = 0;
    SsErrorCode InitFrameData(const SsBmpData& stFrame, std::uint32_t dwPDUCount);
    void UninitFrameData();

    // The setters answer SS_ERR_INVALIDPARAM before Init, and the getters as for a fresh record.
    SsErrorCode SetTokenHolder(std::uint32_t dwHolderType, std::uint32_t dwHolderID);
    SsErrorCode SetMajorState(SsMajorState eMajorState);
    SsErrorCode SetSubState(SsSubState eSubState);
    SsShareState GetStateInfo() const;
    std::uint32_t GetMajorState() const { return GetStateInfo().MajorState; }
    std::uint32_t GetSubState() const { return GetStateInfo().SubState; }
    std::uint32_t GetShareType() const { return GetStateInfo().ShareType; }
    bool HasShare() const { return GetMajorState() != SS_MAJOR_STATE_NULL; }
    bool IsAnnotating() const { return GetSubState() == SS_SUB_STATE_ANNO; }
    bool UsesScreenCodec() const { return GetStateInfo().stEncodeInfo.eType == SS_CODEC_TCP_1_0; }

    std::uint32_t Notify(SsNotifyEvent eClass, std::uint32_t dwSubType, std::uint32_t dwParam1 = 0,
                         std::uint32_t dwParam2 = 0, const void* pData = nullptr,
                         std::uint32_t dwLen = 0) const;
    // `eRunning` is reported while there is a share.
    std::uint32_t NotifyCapability(SsCapShareState eRunning) const;

    // ---- The tasks (role_intake.cpp, role_picture.cpp)

    std::uint32_t HandleTask(SsTaskType dwTaskType) override;
    bool TasksRun() const { return m_dwTaskState != SS_TASK_STATE_NULL; }
    SsErrorCode StartDecodeHandler();
    // The caller has cleared the task state. SS_ERR_TIMEOUT leaves the task running: see JoinTasks.
    SsErrorCode StopDecodeHandler();
    SsErrorCode StopRenderTask();
    // Waits for tasks that were late to stop, however long it takes, so that what they use can be released.
    void JoinTasks();

    // These three run on the decode task.
    virtual SsErrorCode DecodePdu(const SsPduEntry& pdu) = 0;
    virtual void PrintInfo() = 0;
    virtual void ReportQosStatics() {}

    // One pass of the render task.
    virtual SsErrorCode RenderFrame() = 0;
    void RunRenderLoop(const std::atomic<std::uint32_t>& dwState);
    virtual void AfterRenderPass() {}
    // Waits a pass's time for the event. True when there is news, or when it is time to draw again anyway;
    // `pdwSinceLastDraw` then takes the time since the draw before.
    bool WaitToDraw(MC_Event& event, std::uint32_t* pdwSinceLastDraw = nullptr);
    // Hands a changed render size to the annotation.
    SsErrorCode ApplyRenderSize();
    // Call it with m_frameMutex held. About once a second, a black picture becomes the failure text.
    void CheckBlackFrame(const char* szCaller, const SsBmpData& frame);

    std::shared_ptr<CSsRender> GetRender() const;
    void SetRender(std::shared_ptr<CSsRender> pRender);
    void UninitRender();

    static std::uint32_t RenderUpdateCallback(void* pHandler, std::uint32_t dwParam);
    void SetFrameUpdateEvent() { m_evtFrameUpdate.set_event(); }
    void ResetFrameUpdateEvent() { m_evtFrameUpdate.reset_event(); }
    void SetAnnoUpdateEvent() { m_evtAnnoUpdate.set_event(); }
    void ResetAnnoUpdateEvent() { m_evtAnnoUpdate.reset_event(); }

    // ---- role_peers.cpp

    virtual void ClearPrivilege(std::uint32_t dwControllerID) = 0;
    virtual void OnSetControler(std::uint32_t dwNodeID, std::uint32_t dwAction) = 0;
    virtual void ReleaseRemoteControlResources() {}
    // Applies a grant or a release here, and tells the host.
    SsErrorCode OnSetControlPrivilege(std::uint32_t dwNodeID, std::uint32_t dwAction);
    void NotifyPrivilege(std::uint32_t dwAction, std::uint32_t dwNodeID) const;
    SsErrorCode SendPDURemoteControl(CSsSessionSignal& signal);

    // ---- role_tracking.cpp. Each record takes the pending failure text with it.

    void TrackStart(SsErrorCode result) { Track(&CSsEventTrack::TrackStartReq, result); }
    void TrackStartShare(SsErrorCode result) { Track(&CSsEventTrack::TrackStartShare, result); }
    void TrackStopShare(SsErrorCode result) { Track(&CSsEventTrack::TrackStopShare, result); }
    void TrackReset() { Track(&CSsEventTrack::TrackResetShare, VC_OK); }
    void TrackEndAnno(SsErrorCode result) { Track(&CSsEventTrack::TrackEndAnno, result); }
    void TrackStartView(SsErrorCode result) { Track(&CSsEventTrack::TrackViewStart, result); }
    void TrackStopView(SsErrorCode result) { Track(&CSsEventTrack::TrackViewStop, result); }
    void TrackRecvStartAnno(SsErrorCode result) { Track(&CSsEventTrack::TrackViewBeginAnno, result); }
    void TrackRecvStopAnno(SsErrorCode result) { Track(&CSsEventTrack::TrackViewEndAnno, result); }
    void TrackBeginAnno(SsErrorCode result, bool bDynamicBg);
    void TrackRemoteControl(SsTrackDirection eDirection, std::uint16_t wSubType, std::uint32_t dwNodeID,
                            std::uint32_t dwPeerID, SsErrorCode result);

    const char* const m_szName;
    const std::uint32_t m_dwDevOs;

    // Set once, by Init, before any task starts.
    std::uint32_t m_MyNodeID = SS_NODE_NONE;
    SsNotifyCallback m_ssSinkCallBack = nullptr;
    std::unique_ptr<CSsState> m_pState;
    std::unique_ptr<CSsDispatcher> m_pDispatcher;
    std::unique_ptr<CSsPrivilege> m_pPrivilege;
    std::unique_ptr<CSsEventTrack> m_pEventTrack;

    // Safe on any thread.
    MC_Event m_evtFrameUpdate;  // a new picture or cursor position
    MC_Event m_evtAnnoUpdate;
    std::atomic<std::uint32_t> m_dwTaskState = SS_TASK_STATE_NULL;
    std::atomic<bool> m_bRenderSizeChanged = false;
    std::atomic<std::uint32_t> m_dwRecvPduCount = 0;
    std::atomic<std::uint32_t> m_dwDecodePduCount = 0;
    const std::unique_ptr<CSsPduBuffer> m_pPduBuffer;
    const std::unique_ptr<SsFrameBuffer::CSsFrameData> m_pFrameData;
    const std::unique_ptr<CSsAnnotation> m_pAnno;

    // The frame buffer takes one consumer at a time: hold this from GetFrameToHandle to SetFrameHandled.
    // It is taken before the annotation's locks.
    std::recursive_mutex m_frameMutex;

    const std::unique_ptr<CSsTask> m_pTaskEncode;  // only the sharer starts it
    const std::unique_ptr<CSsTask> m_pTaskDecode;
    const std::unique_ptr<CSsTask> m_pTaskRender;

private:
    using TrackOperation = void (CSsEventTrack::*)(SsErrorCode, const SsTrackText&) const;
    void Track(TrackOperation pfnTrack, SsErrorCode result);

    void DecodeTask();
    SsErrorCode DecodeFrame();
    SsErrorCode InsertPdu(const SsPduInfo& info, bool& bDiscarded);
    void PrintRecvStatistics() const;
    void PrintRenderInfo() const;

    static SsErrorCode FromModelResult(SsErrorCode result);
    void AnnotationUpdate() final { SetAnnoUpdateEvent(); }
    MC_Ref<MC_Reg_Edit> CreateAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) final;
    SsErrorCode DeleteAnnotEdit(std::uint32_t dwPageID, std::uint32_t dwAnnoID) final;
    void SendEditData(std::uint32_t dwPageID, std::uint32_t dwAnnoID, const std::uint8_t* pData,
                      std::uint32_t dwLen, std::uint32_t dwBegin, std::uint32_t dwEnd) final;

    mutable std::mutex m_renderMutex;
    std::shared_ptr<CSsRender> m_pRender;                      // guarded by m_renderMutex
    CSsHeldLocks<std::shared_ptr<CSsRender>> m_lockedRenders;  // kept alive for the host

    std::uint32_t m_dwLastRenderTime = 0;             // render task only
    CSsPeriod m_blackCheck{SS_STATISTICS_PERIOD_MS};  // guarded by m_frameMutex
};
