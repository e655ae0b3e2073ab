/*
 * Declares the object behind the IComponentAS interface, with its methods grouped by the source
 * file that defines them. The host owns the first reference, calls Initialize to build a viewer
 * and a sharer, and then AttachSessionInfo to join a conference, which gives both roles their node
 * ID and network. From then on calls go to the role that m_pRole names, while notifications travel
 * the other way, through a static callback and s_pInstance, to the registered sink. UnInitialize
 * stops the sharing and leaves the session; the last Release deletes the object.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "media/display/display_event.h"
#include "platform/util/object.h"
#include "roles/audio_share.h"
#include "roles/held_locks.h"
#include "roles/user_mgr.h"
#include "screenshare/component.h"
#include "session/token.h"
#include "t120/communication/h/handlers.h"
#include "util/log.h"

// The names suffice here, as the members hold these classes by pointer. A source file that creates
// or deletes one must include its full definition.
class CSsNetwork;
class CSsRole;
class CSsRoleSharer;
class CSsRoleViewer;
class CSsSession;
class CSsSetting;

// The component: every call of the host and every indication of the conference enters here, and most go on to
// the current role.
//
// One lock is held through each of them, so starting, stopping, rebuilding and switching roles never overlap.
// Tasks and engine threads never take it, and may therefore be joined while it is held. What they reach, the
// notifications and the reading of the picture, works without it.
class CSsCtrl final : public IComponentAS,
                      public CSsDisplayChange,
                      public CSsTokenChangeRole,
                      public CSsHandleMsg2TopMS {
public:
    // Makes this object the target of the static callback, in place of any component created
    // before it.
    CSsCtrl();
    // Defined in ctrl.cpp, where the roles are complete types, because unique_ptr needs them to
    // delete its objects. Release gets here through `delete this`, so a component that is counted
    // must have been created with new.
    ~CSsCtrl() override;

    // ---- ctrl.cpp

    std::uint32_t GetTypeCode() override { return SS_COMPONENT_TYPE_CODE; }
    // The count starts at 1 for the creator, who therefore calls Release once without an AddRef of
    // its own.
    void AddRef() override { ++m_wRefCount; }
    // May destroy the object: a caller must not touch it afterwards unless it holds another
    // reference.
    SsErrorCode Release() override;
    // May be repeated to change the bit rate, user ID, log path and mode; the parts are built the
    // first time only.
    SsErrorCode Initialize(const SsComParam* pParam) override;
    // Also works without an earlier Initialize, and when repeated. The parts stay alive
    // afterwards; they go with the object.
    SsErrorCode UnInitialize() override;
    // Returns nothing, so a refusal or a failed join shows only in the log. The length has 8 bits,
    // which limits pInfo to 255 bytes.
    void AttachSessionInfo(MC_Conference* pConf, std::uint8_t ucSessionID, std::uint8_t ucFlag,
                           std::uint8_t ucInfoLen, const std::uint8_t* pInfo) override;
    // The sink is borrowed, not owned: it must stay valid until the component is gone or another
    // sink has taken its place.
    SsErrorCode RegSink(IComponentASSink* pSink) override;

    // ---- ctrl_roles.cpp

    SsErrorCode SH_OnTokenParameterInd(const SsTokenParameter* pParam, std::uint32_t dwReserved) override;
    void UserJoin(const SsUserJoinInfo* pUser) override;
    void UserLeave(const SsUserJoinInfo* pUser) override;
    SsErrorCode SH_Start() override;
    // UnInitialize calls this with the lock already held, perhaps before any role exists and
    // perhaps a second time from the destructor. An implementation has to accept all three.
    SsErrorCode SH_Stop() override;
    SsErrorCode SetUserPrivilege(std::uint32_t dwNodeID, std::uint32_t dwPrivilegeType,
                                 std::uint32_t dwAction) override;
    SsErrorCode SH_ReqPrivilege(std::uint32_t dwPrivilegeType) override;
    // The two message parameters are as wide as a pointer, so that a handle or an address in them
    // is not cut on a 64-bit system.
    SsErrorCode SH_InputWindowMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam,
                                  std::uint32_t dwReserved1, std::uint32_t dwReserved2) override;
    SsErrorCode SH_SendUserDefineData(std::uint32_t dwDataType, std::uint32_t dwDstNodeID, const void* pData,
                                      std::uint32_t dwLen) override;
    SsErrorCode NotifyVezoParamAudioShare(std::uint32_t dwUserID, std::uint32_t dwAudioShareType) override;
    SsErrorCode NotifyAudioShareResult(std::uint32_t dwResult) override;
    SsErrorCode NotifyTokenInd(std::uint8_t ucMsgType, std::uint8_t ucTokenType, std::uint8_t ucUserType,
                               std::uint32_t ulUserId) override;

    // ---- ctrl_source.cpp

    SsErrorCode SH_SetSharingType(std::uint32_t dwShareType) override;
    SsErrorCode SH_GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) override;
    SsErrorCode SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) override;
    SsErrorCode SH_SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) override;
    SsErrorCode SH_GetDisplayCount(std::uint32_t* pdwCount) override;
    SsErrorCode SH_GetDisplayInfo(std::uint32_t dwIndex, CapMgrMonitorInfo* pInfo) override;
    SsErrorCode SH_SetSharingDisplayIndex(std::uint32_t dwIndex) override;
    SsErrorCode SH_SetSharingCamera(SsCameraInfo stCamera) override;
    SsErrorCode SH_UpdateScreenSize(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                    std::uint32_t dwParam2) override;
    SsErrorCode SH_ResolutionChanged(std::uint32_t dwWidth, std::uint32_t dwHeight,
                                     std::uint32_t dwBitCount) override;
    SsErrorCode SH_ViewCaptureUpdateData(std::uint32_t dwWord1, std::uint32_t dwWord2, std::uint32_t dwWord3,
                                         std::uint32_t dwWord4, std::uint32_t dwWord5,
                                         std::uint32_t dwWord6) override;

    // ---- ctrl_properties.cpp

    SsErrorCode SH_SetProp(std::uint32_t dwPropID, const void* pValue, std::uint32_t dwLen) override;
    // The value is untyped, so the compiler cannot check that the buffer suits the property; the
    // caller must pass matching dwPropID, pValue and dwLen.
    SsErrorCode SH_GetProp(std::uint32_t dwPropID, void* pValue, std::uint32_t dwLen) override;
    SsErrorCode SH_GetAuxStatis(SsAuxStatistics* pStatistics) override;
    void SH_GetEncodeInfo(std::uint32_t dwReserved, SsEncodeInfo* pInfo) override;
    SsErrorCode SH_SetDataTmmbr(std::uint32_t dwBitRate) override;
    // Answers with a plain number where its neighbours return an SsErrorCode, so the result must
    // not be compared with VC_OK.
    std::uint32_t SH_IsTmmbrEnable() override;
    std::uint32_t SH_UpdateFrameRate(std::uint32_t dwControl, SsFrameRateInfo* pInfo) override;
    std::uint32_t SH_GetCurFrameRate(std::uint32_t dwKind) override;

    // ---- ctrl_picture.cpp

    SsErrorCode SH_Attach(std::int32_t iType, SsWindow hWnd) override;
    SsErrorCode SH_Detach(std::int32_t iType) override;
    SsErrorCode SH_FlushScreenData() override;
    SsErrorCode SH_SaveAsPicture(const char* szFileName) override;
    SsErrorCode SH_GetScreenData(SsRenderData* pScreenData) override;
    SsErrorCode SH_LockRenderData(std::uint32_t dwOperation) override;
    // These locks are kept in m_screenLocks, apart from those of SH_LockRenderData in
    // m_renderLocks, so each kind has to be released by its own call.
    SsErrorCode SH_LockScreenData(SsRenderData* pScreenData) override;
    SsErrorCode SH_UnlockScreenData() override;

    // ---- ctrl_annotation.cpp

    SsErrorCode SH_BeginAnno() override;
    SsErrorCode SH_EndAnno() override;
    SsErrorCode SH_UpdateAnnotBG() override;
    SsErrorCode SH_SetAnnoWndState(std::uint32_t bShow) override;
    SsErrorCode SetBgColor(std::uint32_t dwColor) override;
    SsErrorCode SH_InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor) override;
    SsErrorCode SH_RegCustomerAnnot(const SsAnnoPicture* pPictures, std::uint32_t nCount) override;
    SsErrorCode SH_CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType,
                                    const SsAnnoPoint* pPoint) override;
    SsErrorCode SH_CreateAnnotUpdate(SsAnnoPoint* pPoint) override;
    SsErrorCode SH_CreateAnnotDone(std::uint8_t bCancel, std::uint32_t* pdwAnnoID) override;
    SsErrorCode SH_EditAnnotStart(const std::uint32_t* pIds, std::uint32_t nCount, std::int32_t iGripX,
                                  std::int32_t iGripY, const SsAnnoPoint* pPoint) override;
    SsErrorCode SH_EditAnnotUpdate(const SsAnnoPoint* pPoint) override;
    SsErrorCode SH_EditAnnotDone(std::uint8_t bCancel) override;
    SsErrorCode SH_LaserPointerCreate(const SsAnnoPoint* pPosition, std::uint32_t dwPictureID,
                                      std::uint32_t dwWidth, std::uint32_t dwHeight, std::uint32_t dwColor,
                                      std::uint32_t dwRimColor, std::uint32_t dwRimWidth,
                                      std::uint8_t bShowHere, const SsAnnoPoint* pHotSpot) override;
    SsErrorCode SH_LaserPointerMove(const SsAnnoPoint* pPosition) override;
    SsErrorCode SH_LaserPointerStop() override;
    SsErrorCode SH_AnnotTextCreate(const SsAnnoText* pText, std::uint32_t* pdwAnnoID) override;
    SsErrorCode SH_AnnotTextUpdate(std::uint32_t dwAnnoID, const SsAnnoText* pText,
                                   std::uint32_t dwFields) override;
    SsErrorCode SH_AnnotTextGetInfo(std::uint32_t dwAnnoID, SsAnnoText* pText) override;
    SsErrorCode SH_HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                           std::int32_t* piGripX, std::int32_t* piGripY, std::uint32_t* pdwAnnoID) override;
    SsErrorCode SH_HitTestRect(SsRect* pRect, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                               std::uint32_t* pIds, std::uint32_t* pnCount) override;
    SsErrorCode SH_HitTestLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               std::uint32_t dwHitMode, std::uint32_t dwUserID, std::uint32_t* pIds,
                               std::uint32_t* pnCount) override;
    SsErrorCode SH_SelectStart(const SsAnnoPoint* pPoint) override;
    SsErrorCode SH_SelectUpdate(const SsAnnoPoint* pPoint) override;
    SsErrorCode SH_SelectDone(std::uint8_t bCancel, std::uint32_t dwSelectMode, std::uint32_t dwUserID,
                              std::uint32_t* pIds, std::uint32_t* pnCount) override;
    SsErrorCode SH_SelectAnnot(std::uint32_t dwAnnoID) override;
    SsErrorCode SH_SelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount, std::uint32_t dwSelectMode,
                                std::uint32_t dwUserID, std::uint8_t bAdd) override;
    SsErrorCode SH_UnSelectAnnot(std::uint32_t dwAnnoID) override;
    SsErrorCode SH_UnSelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                  std::uint8_t bAll) override;
    SsErrorCode SH_DeleteAnnot(std::uint32_t dwAnnoID) override;
    SsErrorCode SH_DeleteAnnots(const std::uint32_t* pIds, std::uint32_t nCount) override;
    SsErrorCode SH_SetPen(std::uint32_t dwPenType, const SsAnnoPen* pPen, SsAnnoPen* pOldPen) override;
    SsErrorCode SH_SetBrush(const SsAnnoBrush* pBrush, SsAnnoBrush* pOldBrush) override;
    SsErrorCode SH_GetAnnotInfo(std::uint32_t dwAnnoID, SsAnnoInfo* pInfo) override;
    SsErrorCode HandleAnnoAdd(MC_Reg_Object* pObject, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                              std::uint8_t bLaser) override;
    SsErrorCode HandleEditUpdate(const char* szEditName, const std::uint8_t* pData,
                                 std::uint32_t dwLen) override;
    SsErrorCode HandleEditDelete(std::uint32_t dwAnnoID, std::uint8_t bLaser) override;

    // ---- ctrl_media_server.cpp, ctrl_peers.cpp

    SsErrorCode OnJoinCfm(std::uint32_t dwResult) override;
    SsErrorCode OnTerminateInd(std::uint32_t dwReason) override;
    // The 16-bit length limits one message to 65,535 bytes; a larger size would wrap on its way
    // in: 65,536 would arrive as 0.
    SsErrorCode OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData, std::uint16_t wLen) override;
    SsErrorCode OnReceiveMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                 std::uint16_t wLen) override;
    // The key flag is a 32-bit number here and a bool in OnHandleSessionData6X. Converting to bool
    // makes any non-zero value true; narrowing to 8 bits first would turn 256 into 0.
    SsErrorCode OnReceiveSessionData(std::uint32_t dwSrcID, const std::uint8_t* pData, std::uint32_t dwLen,
                                     std::uint32_t bKey, std::uint8_t ucPacketType) override;

    // ---- Slots with a fixed answer

    SsErrorCode SH_AnnoSetPro() override { return Fixed("SH_AnnoSetPro", SS_ERR_NOTSUPPORT); }
    // The slots of this group must stay even though they do no work: the class is final and gets
    // instantiated, so each pure virtual method of its interfaces needs a body.
    SsErrorCode SH_AnnoMove() override { return Fixed("SH_AnnoMove", SS_ERR_NOTSUPPORT); }
    SsErrorCode SH_AnnoHittest() override { return Fixed("SH_AnnoHittest", SS_ERR_NOTSUPPORT); }
    SsErrorCode SH_AnnoDelete() override { return Fixed("SH_AnnoDelete", SS_ERR_NOTSUPPORT); }
    SsErrorCode SH_AnnoDraw() override { return Fixed("SH_AnnoDraw", SS_ERR_NOTSUPPORT); }
    // The parameters have no names because they are not looked at, and the buffer is not written
    // to.
    SsErrorCode SH_GetDisplayThumbnail(std::uint32_t, std::uint32_t, std::uint32_t, void*) override {
        return Fixed("SH_GetDisplayThumbnail", SS_ERR_NOTSUPPORT);
    }
    SsErrorCode SH_GetScreenAux(void*) override { return Fixed("SH_GetScreenAux", SS_ERR_NOTSUPPORT); }
    // The answer is the same for any arguments, valid ones included.
    SsErrorCode SH_SetSessionOwner(std::uint32_t, std::uint32_t) override {
        return Fixed("SH_SetSessionOwner", SS_ERR_INVALIDPARAM);
    }
    SsErrorCode SH_SetSessionOwnerForNewShareToken(std::uint32_t, std::uint32_t) override {
        return Fixed("SH_SetSessionOwnerForNewShareToken", SS_ERR_INVALIDPARAM);
    }
    // Reports success without writing through the pointer, so the caller's variable keeps whatever
    // it held before.
    SsErrorCode SH_GetNetworkBitRate(std::uint32_t*) override { return Fixed("SH_GetNetworkBitRate", VC_OK); }
    SsErrorCode SH_PaintAnnotation() override { return Fixed("SH_PaintAnnotation", VC_OK); }
    SsErrorCode SH_GetAuxBandWidth(std::uint32_t*) override { return Fixed("SH_GetAuxBandWidth", VC_OK); }
    SsErrorCode SH_SetAuxBandWidth(std::uint32_t, std::uint32_t, std::uint32_t) override {
        return Fixed("SH_SetAuxBandWidth", VC_OK);
    }

private:
    // ---- The ways in (ctrl_entry.h)

    // Runs `call`, and turns an exception into a result.
    template <class Call>
    static SsErrorCode Contain(Call call) noexcept;
    // The same, with the lock held.
    template <class Call>
    SsErrorCode Enter(Call call) noexcept;
    // Enters, logs entry and exit, and calls an operation of the target; `absent` is the answer without one.
    template <class Target, class Operation, class... Args>
    SsErrorCode Forward(const char* szName, SsErrorCode absent, const Target& pTarget, Operation operation,
                        Args... args) noexcept;
    // Forwards to the current role.
    template <class Operation, class... Args>
    SsErrorCode ToRole(const char* szName, Operation operation, Args... args) noexcept;
    // Static, and without the lock: these slots answer at once even while another call holds
    // m_mutex for long.
    static SsErrorCode Fixed(const char* szName, SsErrorCode result) noexcept;

    // ctrl.cpp
    SsErrorCode InitMyNodeId(std::uint32_t nNodeID);
    // Expects the lock to be held and m_pRole to be null; a second run would replace roles that
    // others still point to.
    void CreateParts(const SsComParam& param);
    // Callers must not hold m_mutex, which is why UnInitialize runs it ahead of Enter. It does
    // nothing before a conference is attached, and has to bear repetition, as UnInitialize and the
    // destructor both lead to it.
    void StopHearingConference();
    // Hands out a plain pointer without adding a reference; null until AttachSessionInfo has
    // created the session.
    CSsNetwork* GetNetwork() const;

    // ctrl_roles.cpp
    void HandleTokenChange(bool bSharer, std::uint32_t eUserType, std::uint32_t dwHolderID) override;
    SsErrorCode LeaveRole(bool bSharer);
    bool IsSharerCurrent() const;
    std::string RolesText() const;

    // ctrl_properties.cpp
    void OnPropChanged(std::uint32_t dwPropID);

    // ctrl_annotation.cpp
    template <class Operation, class... Args>
    SsErrorCode AnnotateShare(const char* szName, Operation operation, Args... args);
    // A template needs its definition wherever it is instantiated, so this one can be used in the
    // source file that defines it and nowhere else, unless the body moves to a header.
    template <class Call>
    SsErrorCode ToBothRoles(const char* szRefusal, Call call);

    // ctrl_notify.cpp; on any thread, without the lock
    static std::uint32_t SsSinkCallBack(std::uint32_t dwEventType, std::uint32_t dwSubType,
                                        std::uint32_t dwParam1, std::uint32_t dwParam2, const void* pData,
                                        std::uint32_t dwLen);
    // SsSinkCallBack is handed to the roles as a plain function and so has no object of its own;
    // s_pInstance supplies the one for this member.
    std::uint32_t OnSsSinkCallBack(std::uint32_t dwEventType, std::uint32_t dwSubType, std::uint32_t dwParam1,
                                   std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen);
    // Takes the sink by reference, so the caller must have found m_pSink non-null. Loading that
    // pointer once and passing it on also keeps one event with one sink, even if RegSink stores
    // another meanwhile.
    std::uint32_t NotifyShareEvent(IComponentASSink& sink, std::uint32_t dwSubType, std::uint32_t dwParam1,
                                   std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen);
    // Private, yet still callable through the base class that declares it; CreateParts gives the
    // display object a pointer to this component.
    std::uint32_t HandleDisplayChange(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                      std::uint32_t dwParam2) override;
    void SendReqKeyFrame();

    // ctrl_media_server.cpp
    SsErrorCode SendConsultReq();
    SsErrorCode SendCapabilities();
    SsErrorCode OnRecvConsultCfm(const std::uint8_t* pData, std::uint16_t wLen);
    void OnRecvTopMsMsg(const std::uint8_t* pData, std::uint32_t dwLen);
    SsErrorCode HandleDctSkip(std::uint32_t dwSkip) override;
    SsErrorCode HandleDynamicBg(std::uint32_t bDynamicbg) override;
    SsErrorCode HandleKeyFrameReq(std::uint32_t dwReason) override;

    // ctrl_peers.cpp
    SsErrorCode OnHandleSessionData6X(std::uint32_t dwSrcId, const std::uint8_t* pData, std::uint32_t dwLen,
                                      bool bKey);
    SsErrorCode HandleSharerPdu(std::uint8_t bType, const std::uint8_t* pData, std::uint32_t dwLen,
                                bool bKey);
    SsErrorCode HandleCoreCmdPdu(std::uint32_t dwSrcId, const std::uint8_t* pData, std::uint32_t dwLen);
    SsErrorCode HandleUserJoinPdu(std::uint32_t dwSrcId, const std::uint8_t* pData, std::uint32_t dwLen);
    bool SpeaksForHolder(std::uint32_t dwSrcId) const;

    // The process's one component, for the static callback.
    static inline std::atomic<CSsCtrl*> s_pInstance = nullptr;

    // Safe on any thread.
    std::atomic<std::uint16_t> m_wRefCount = 1;
    // Atomic because RegSink stores it under the lock while notifications read it without. Null
    // until the host registers, so each reader has to test the value it loaded.
    std::atomic<IComponentASSink*> m_pSink = nullptr;
    // Owns nothing: it points into m_pViewer or m_pSharer. Null means that Initialize has not
    // finished building the parts, and several methods test it for that.
    std::atomic<CSsRole*> m_pRole = nullptr;  // one of the two, from Initialize on; changed under the lock
    // Knows this object only once InitMyNodeId has attached it, after the conference has given out
    // a node ID.
    CSsToken m_Token;
    // Holds role pointers because m_pRole may change between a lock and its unlock, and the unlock
    // has to reach the role that was locked.
    CSsHeldLocks<CSsRole*> m_screenLocks;  // by SH_LockScreenData
    CSsHeldLocks<CSsRole*> m_renderLocks;  // by SH_LockRenderData

    // Recursive because one entry may call another with the lock held, as UnInitialize does with
    // SH_Stop; a plain mutex would deadlock there.
    std::recursive_mutex m_mutex;  // guards everything below
    // Comes from CSsSetting::GetInstance and is not deleted here. Null until CreateParts, so code
    // that runs earlier must not follow it.
    CSsSetting* m_pSsSetting = nullptr;
    // Set once, before any task runs, so those may read it. It outlives the roles, which send through it.
    MC_Ref<CSsSession> m_pNetwork;
    bool m_bSessionLeft = false;  // by UnInitialize, which the destruction then need not repeat
    // Members are destroyed from the last to the first, so the display goes before the two roles,
    // and the roles before m_pNetwork. Moving these declarations changes that order and could
    // leave a role sending through a session that is gone.
    std::unique_ptr<CSsRoleViewer> m_pViewer;
    // Built together with the viewer, and not upon the first share, so a change of role only has
    // to redirect m_pRole.
    std::unique_ptr<CSsRoleSharer> m_pSharer;
    // Holds a CSsDisplayWin through its base class, whose destructor must therefore be virtual. It
    // keeps a pointer to this component, and UnInitialize stops its listening before the sharing
    // ends.
    std::unique_ptr<CSsDisplayEvent> m_pDisplay;
    // Gets the sink from RegSink and the user ID from Initialize, in whichever order the host
    // calls them. The destructor takes the sink away again, as it is only borrowed.
    CSsAudioShare m_AudioShare;
    CSsUserMgr m_UserMgr;
    // Stays SS_NODE_NONE until InitMyNodeId stores the ID that the joined session reports.
    std::uint32_t m_dwMyNodeId = SS_NODE_NONE;
};
