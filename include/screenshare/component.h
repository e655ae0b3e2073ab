#pragma once

#include <cstdint>

#include "screenshare/annotation.h"
#include "screenshare/error_codes.h"
#include "screenshare/properties.h"
#include "screenshare/records.h"
#include "screenshare/sink.h"

// The screen-sharing component. A process has one at a time, driven in this order:
//
//     CreateComponentSS, RegSink, Initialize, AttachSessionInfo,
//     UserJoin, UserLeave and SH_OnTokenParameterInd as the conference reports them,
//     SH_Start, SH_Stop and the rest,
//     UnInitialize, DestroyComponentSS.
//
// Threads: call everything on one thread, which runs a message loop (platform/win32). Only the four
// operations under "Reading the picture" may also be called inside a sink notification.
// Ownership: a pointer argument is borrowed for the call, unless its comment says otherwise.
// No exception leaves the library. Before Initialize most operations answer SS_ERR_INVALIDSTATE.

class CMufArchive;
class MC_Conference;       // platform/conference
class MC_Reg_Object;       // platform/conference
struct CapMgrMonitorInfo;  // platform/capture
struct SsRenderData;

inline constexpr std::uint32_t SS_COMPONENT_TYPE_CODE = 2;

// What every component of the conferencing client has. The reserved slots do nothing here.
class ICOM_Base {
public:
    virtual ~ICOM_Base() = default;

    // SS_COMPONENT_TYPE_CODE: the object is an IComponentAS.
    virtual std::uint32_t GetTypeCode() = 0;
    virtual SsErrorCode Initialize(const SsComParam* pParam) = 0;
    // Stops sharing or viewing and leaves the conference session.
    virtual SsErrorCode UnInitialize() = 0;
    virtual void ReservedBase4(std::uintptr_t) {}
    // Joins a session of the conference, which must outlive the component.
    virtual void AttachSessionInfo(MC_Conference* pConf, std::uint8_t ucSessionID, std::uint8_t ucFlag,
                                   std::uint8_t ucInfoLen, const std::uint8_t* pInfo) = 0;
    // The count starts at 1; the last Release destroys the component.
    virtual void AddRef() = 0;
    virtual SsErrorCode Release() = 0;
    virtual void UserJoin(const SsUserJoinInfo* pUser) = 0;
    virtual void UserLeave(const SsUserJoinInfo* pUser) = 0;
    virtual void ReservedBase10(std::uintptr_t) {}
    virtual void ReservedBase11(std::uintptr_t, std::uintptr_t) {}
    virtual void ReservedBase12(std::uintptr_t, std::uintptr_t) {}
    virtual void ReservedBase13() {}
    virtual void ReservedBase14() {}
    virtual void ReservedBase15(std::uintptr_t, std::uintptr_t, std::uintptr_t) {}
};

// The order of the slots is fixed: hosts are built against it.
class IComponentAS : public ICOM_Base {
public:
    // The sink stays the host's and must outlive the component.
    virtual SsErrorCode RegSink(IComponentASSink* pSink) = 0;
    // See SsPropId.
    virtual SsErrorCode SH_SetProp(std::uint32_t dwPropID, const void* pValue, std::uint32_t dwLen) = 0;
    virtual SsErrorCode SH_GetProp(std::uint32_t dwPropID, void* pValue, std::uint32_t dwLen) = 0;

    // Announces a share; the node must hold the token. Capture begins when the conference confirms it, and
    // the sink then gets COMPT_MSG_AS_ON_SHARING_CAPBILITY. A viewer needs no start.
    virtual SsErrorCode SH_Start() = 0;
    // Stops sharing or viewing.
    virtual SsErrorCode SH_Stop() = 0;
    // Viewer: the newest picture becomes the annotation's background.
    virtual SsErrorCode SH_UpdateAnnotBG() = 0;
    // Takes what the sink's OnDisplayChange was given.
    virtual SsErrorCode SH_UpdateScreenSize(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                            std::uint32_t dwParam2) = 0;
    // An SsShareType. Call it with the token held, before SH_Start.
    virtual SsErrorCode SH_SetSharingType(std::uint32_t dwShareType) = 0;
    // Shows (1) or hides the marks on the sharer's own screen.
    virtual SsErrorCode SH_SetAnnoWndState(std::uint32_t bShow) = 0;

    // ---- Remote control. The outcome arrives as SS_NOTIFY_PRIVILEGE.

    // SS_PRIVILEGE_CONTROL, with SS_CONTROL_GRANT or SS_CONTROL_NOTIFY (sharer) or SS_CONTROL_RELEASE (the
    // sharer, or the controller for itself).
    virtual SsErrorCode SetUserPrivilege(std::uint32_t dwNodeID, std::uint32_t dwPrivilegeType,
                                         std::uint32_t dwAction) = 0;
    // Viewer: asks the sharer for an SsPrivilegeType.
    virtual SsErrorCode SH_ReqPrivilege(std::uint32_t dwPrivilegeType) = 0;

    // ---- Reading the picture, where the library does not draw it itself.
    // What the record points to is the library's, and stays unchanged from lock to unlock.

    virtual SsErrorCode SH_GetScreenData(SsRenderData* pScreenData) = 0;
    // An SsLockOperation, to put around SH_GetScreenData.
    virtual SsErrorCode SH_LockRenderData(std::uint32_t dwOperation) = 0;
    // Locks and gets in one; after a failure nothing is locked.
    virtual SsErrorCode SH_LockScreenData(SsRenderData* pScreenData) = 0;
    virtual SsErrorCode SH_UnlockScreenData() = 0;

    // ---- Two operations that do nothing and answer VC_OK.

    virtual SsErrorCode SH_GetNetworkBitRate(std::uint32_t* pdwBitRate) = 0;
    virtual SsErrorCode SH_PaintAnnotation() = 0;

    // ---- Application shares

    // Lists the windows that can be shared, front to back. `*pdwCount` is the array's size on entry and the
    // number of windows on return; too small an array is left alone, with SS_ERR_INVALIDPARAM.
    // The host frees each entry's szWindowText with std::free.
    virtual SsErrorCode SH_GetAppList(SsAppWndInfo* pList, std::uint32_t* pdwCount) = 0;
    // An SsAppAction, before or during the share.
    virtual SsErrorCode SH_SetSharingApp(SsWindow hWnd, std::uint32_t dwAction) = 0;

    // ---- Opening and closing an annotation (sharer). See SS_PROP_ANNO_DYNAMIC_BG.

    virtual SsErrorCode SH_BeginAnno() = 0;
    virtual SsErrorCode SH_EndAnno() = 0;

    // ---- The older annotation operations: SS_ERR_NOTSUPPORT.

    virtual SsErrorCode SH_AnnoSetPro() = 0;
    virtual SsErrorCode SH_AnnoMove() = 0;
    virtual SsErrorCode SH_AnnoHittest() = 0;
    virtual SsErrorCode SH_AnnoDelete() = 0;
    virtual SsErrorCode SH_AnnoDraw() = 0;

    // ---- The window to draw into; it stays the host's. `iType` is an SsAttachType.

    virtual SsErrorCode SH_Attach(std::int32_t iType, SsWindow hWnd) = 0;
    // Does not take SS_ATTACH_CAMERA_PREVIEW.
    virtual SsErrorCode SH_Detach(std::int32_t iType) = 0;

    // ---- Rates

    virtual SsErrorCode SH_GetAuxStatis(SsAuxStatistics* pStatistics) = 0;
    // These two do nothing and answer VC_OK.
    virtual SsErrorCode SH_GetAuxBandWidth(std::uint32_t* pdwBandWidth) = 0;
    virtual SsErrorCode SH_SetAuxBandWidth(std::uint32_t dwBandWidth, std::uint32_t dwMin,
                                           std::uint32_t dwMax) = 0;
    // Limits the bit rate (kbit/s) of this node's encoder, or asks the sharer to.
    virtual SsErrorCode SH_SetDataTmmbr(std::uint32_t dwBitRate) = 0;
    // Sharer: applies an SsFrameRateControl. Returns the new rate, or 0 when it stays.
    virtual std::uint32_t SH_UpdateFrameRate(std::uint32_t dwControl, SsFrameRateInfo* pInfo) = 0;
    // Sharer: frames a second, by SsFrameRateKind.
    virtual std::uint32_t SH_GetCurFrameRate(std::uint32_t dwKind) = 0;
    // 1 when the codec in use follows SH_SetDataTmmbr.
    virtual std::uint32_t SH_IsTmmbrEnable() = 0;
    virtual std::uint32_t ReservedAfterTmmbr() { return 1; }

    // ---- The token alone decides who shares: SS_ERR_INVALIDPARAM.

    virtual SsErrorCode SH_SetSessionOwner(std::uint32_t dwNodeID, std::uint32_t dwAction) = 0;
    virtual SsErrorCode SH_SetSessionOwnerForNewShareToken(std::uint32_t dwNodeID,
                                                           std::uint32_t dwAction) = 0;

    // Sends at most 1024 bytes to the sink's OnUserDefineData at one node, or at all for SS_NODE_NONE.
    virtual SsErrorCode SH_SendUserDefineData(std::uint32_t dwDataType, std::uint32_t dwDstNodeID,
                                              const void* pData, std::uint32_t dwLen) = 0;
    // A viewer in control: a mouse or key message of the view window, with the position counted from the
    // picture's corner (SsPaintInfo). The last two words are not read.
    virtual SsErrorCode SH_InputWindowMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam,
                                          std::uint32_t dwReserved1, std::uint32_t dwReserved2) = 0;
    // Draws the picture again.
    virtual SsErrorCode SH_FlushScreenData() = 0;
    // Keeps a window out of a desktop share, by SsExcludeAction. Only a layered window can be transparent.
    virtual SsErrorCode SH_SetTransparentWindow(SsWindow hWnd, std::uint32_t dwAction) = 0;

    // ---- Monitors and cameras

    virtual SsErrorCode SH_GetDisplayCount(std::uint32_t* pdwCount) = 0;
    virtual SsErrorCode SH_GetDisplayInfo(std::uint32_t dwIndex, CapMgrMonitorInfo* pInfo) = 0;
    // SS_ERR_NOTSUPPORT.
    virtual SsErrorCode SH_GetDisplayThumbnail(std::uint32_t dwIndex, std::uint32_t dwWidth,
                                               std::uint32_t dwHeight, void* pPixels) = 0;
    // With the token held; a running share moves to that monitor.
    virtual SsErrorCode SH_SetSharingDisplayIndex(std::uint32_t dwIndex) = 0;
    virtual SsErrorCode SH_SetSharingCamera(SsCameraInfo stCamera) = 0;

    // ---- Annotating. Units, records and results are in screenshare/annotation.h.
    // Resources, pictures, pens and the brush may be set at any time, and hold for later annotations too.

    // The font of texts that name none (null: "Sans"), and the colour of selection frames.
    virtual SsErrorCode SH_InitResources(const char* szFontFamily, std::uint32_t dwSelectionColor) = 0;
    // Copies the pictures, all or none. An id that is registered already gets the new picture.
    virtual SsErrorCode SH_RegCustomerAnnot(const SsAnnoPicture* pPictures, std::uint32_t nCount) = 0;

    // Starts a shape at a point, or a picture with its top-left corner there; source pixels.
    virtual SsErrorCode SH_CreateAnnotStart(std::uint32_t dwType, std::uint32_t dwSubType,
                                            const SsAnnoPoint* pPoint) = 0;
    // A shape's next point in source pixels, which is overwritten with picture pixels. For a picture, the
    // width (x) and height (y) to stretch it to.
    virtual SsErrorCode SH_CreateAnnotUpdate(SsAnnoPoint* pPoint) = 0;
    // Gives the new mark's id, or 0 when cancelled. SS_ERR_ANNO_NOT_CREATED when no mark came of it, as from
    // a line, rectangle or ellipse without a second point.
    virtual SsErrorCode SH_CreateAnnotDone(std::uint8_t bCancel, std::uint32_t* pdwAnnoID) = 0;

    // Takes hold of the listed marks (null: the selected ones) at a point in source pixels. The SsAnnoGrips
    // say whether they move, or which sides of their common frame are dragged; a text keeps its font size.
    virtual SsErrorCode SH_EditAnnotStart(const std::uint32_t* pIds, std::uint32_t nCount,
                                          std::int32_t iGripX, std::int32_t iGripY,
                                          const SsAnnoPoint* pPoint) = 0;
    // Source pixels.
    virtual SsErrorCode SH_EditAnnotUpdate(const SsAnnoPoint* pPoint) = 0;
    // Cancelling puts the marks back.
    virtual SsErrorCode SH_EditAnnotDone(std::uint8_t bCancel) = 0;

    // Shows this node's laser pointer, in place of its previous one, at the other nodes and with bShowHere
    // at this one. It is a registered picture or, for id 0, a dot of dwColor with a rim (width 0: none),
    // stretched to dwWidth x dwHeight. The hot spot counts from its top-left corner and lies on the
    // position. All in picture pixels.
    virtual SsErrorCode SH_LaserPointerCreate(const SsAnnoPoint* pPosition, std::uint32_t dwPictureID,
                                              std::uint32_t dwWidth, std::uint32_t dwHeight,
                                              std::uint32_t dwColor, std::uint32_t dwRimColor,
                                              std::uint32_t dwRimWidth, std::uint8_t bShowHere,
                                              const SsAnnoPoint* pHotSpot) = 0;
    // Picture pixels.
    virtual SsErrorCode SH_LaserPointerMove(const SsAnnoPoint* pPosition) = 0;
    virtual SsErrorCode SH_LaserPointerStop() = 0;

    virtual SsErrorCode SH_AnnotTextCreate(const SsAnnoText* pText, std::uint32_t* pdwAnnoID) = 0;
    // dwFields is a sum of SsAnnoTextFields.
    virtual SsErrorCode SH_AnnotTextUpdate(std::uint32_t dwAnnoID, const SsAnnoText* pText,
                                           std::uint32_t dwFields) = 0;
    virtual SsErrorCode SH_AnnotTextGetInfo(std::uint32_t dwAnnoID, SsAnnoText* pText) = 0;

    // Hit tests take source pixels and an SsAnnoFilter with its user id, and never find a laser pointer.
    // This one gives the topmost mark at a point, or 0. On a hit it also gives the SsAnnoGrips for
    // SH_EditAnnotStart: other than SS_GRIP_NONE on one of the eight handles of a selected mark.
    virtual SsErrorCode SH_HitTest(const SsAnnoPoint* pPoint, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                                   std::int32_t* piGripX, std::int32_t* piGripY,
                                   std::uint32_t* pdwAnnoID) = 0;
    // The marks that touch a rectangle, which is overwritten with picture pixels; topmost first. `*pnCount`
    // is the size of pIds on entry and the number found on return; see SS_ERR_ANNO_MORE_IDS.
    virtual SsErrorCode SH_HitTestRect(SsRect* pRect, std::uint32_t dwHitMode, std::uint32_t dwUserID,
                                       std::uint32_t* pIds, std::uint32_t* pnCount) = 0;
    // The same for the marks that a line touches, as an eraser needs.
    virtual SsErrorCode SH_HitTestLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                       std::uint32_t dwHitMode, std::uint32_t dwUserID, std::uint32_t* pIds,
                                       std::uint32_t* pnCount) = 0;

    // Drags a selection band from one corner to the other, in picture pixels.
    virtual SsErrorCode SH_SelectStart(const SsAnnoPoint* pPoint) = 0;
    virtual SsErrorCode SH_SelectUpdate(const SsAnnoPoint* pPoint) = 0;
    // Unless cancelled, the marks that touch the band become the selection. They are listed as by
    // SH_HitTestRect when pnCount is not null.
    virtual SsErrorCode SH_SelectDone(std::uint8_t bCancel, std::uint32_t dwSelectMode,
                                      std::uint32_t dwUserID, std::uint32_t* pIds,
                                      std::uint32_t* pnCount) = 0;
    // Adds a mark to the selection.
    virtual SsErrorCode SH_SelectAnnot(std::uint32_t dwAnnoID) = 0;
    // Selects those of the listed marks (null: of all) that pass an SsAnnoFilter; with bAdd, what was
    // selected stays so. Here and below, a listed mark that no longer exists is passed over.
    virtual SsErrorCode SH_SelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                        std::uint32_t dwSelectMode, std::uint32_t dwUserID,
                                        std::uint8_t bAdd) = 0;
    virtual SsErrorCode SH_UnSelectAnnot(std::uint32_t dwAnnoID) = 0;
    // The listed marks, or with bAll every one.
    virtual SsErrorCode SH_UnSelectAnnots(const std::uint32_t* pIds, std::uint32_t nCount,
                                          std::uint8_t bAll) = 0;

    virtual SsErrorCode SH_DeleteAnnot(std::uint32_t dwAnnoID) = 0;
    // The listed marks (null: the selected ones).
    virtual SsErrorCode SH_DeleteAnnots(const std::uint32_t* pIds, std::uint32_t nCount) = 0;

    // dwPenType is an SsAnnoPenType. The previous pen or brush is given back where the pointer is not null.
    virtual SsErrorCode SH_SetPen(std::uint32_t dwPenType, const SsAnnoPen* pPen, SsAnnoPen* pOldPen) = 0;
    virtual SsErrorCode SH_SetBrush(const SsAnnoBrush* pBrush, SsAnnoBrush* pOldBrush) = 0;

    virtual SsErrorCode SH_GetAnnotInfo(std::uint32_t dwAnnoID, SsAnnoInfo* pInfo) = 0;

    // ---- The rest

    // No capture method here takes pictures from the host.
    virtual SsErrorCode SH_ViewCaptureUpdateData(std::uint32_t dwWord1, std::uint32_t dwWord2,
                                                 std::uint32_t dwWord3, std::uint32_t dwWord4,
                                                 std::uint32_t dwWord5, std::uint32_t dwWord6) = 0;
    // Reads the monitors anew and restarts a running share.
    virtual SsErrorCode SH_ResolutionChanged(std::uint32_t dwWidth, std::uint32_t dwHeight,
                                             std::uint32_t dwBitCount) = 0;
    // Saves what a viewer shows, or the sharer's screen, as a BMP file. The name is UTF-8.
    virtual SsErrorCode SH_SaveAsPicture(const char* szFileName) = 0;
    virtual void ReservedAfterSave1(std::uintptr_t) {}
    virtual std::uint32_t ReservedAfterSave2() { return 0; }
    // Pass every token indication of the conference on: it makes this node the sharer or a viewer.
    virtual SsErrorCode SH_OnTokenParameterInd(const SsTokenParameter* pParam, std::uint32_t dwReserved) = 0;
    virtual void SH_GetEncodeInfo(std::uint32_t dwReserved, SsEncodeInfo* pInfo) = 0;
    // The colour (0x00BBGGRR) around the picture during an annotation.
    virtual SsErrorCode SetBgColor(std::uint32_t dwColor) = 0;

    // ---- Audio share. The host carries the sound; the library keeps track of who shares it.

    virtual SsErrorCode NotifyVezoParamAudioShare(std::uint32_t dwUserID, std::uint32_t dwAudioShareType) = 0;
    // The answer to OnAudioShareSwitch(1); 0 is success.
    virtual SsErrorCode NotifyAudioShareResult(std::uint32_t dwResult) = 0;
    virtual SsErrorCode NotifyTokenInd(std::uint8_t ucMsgType, std::uint8_t ucTokenType,
                                       std::uint8_t ucUserType, std::uint32_t ulUserId) = 0;

    // SS_ERR_NOTSUPPORT.
    virtual SsErrorCode SH_GetScreenAux(void* pAux) = 0;

    // ---- Called by the library's own conference session on the conference thread, not by the host.

    virtual SsErrorCode OnJoinCfm(std::uint32_t dwResult) = 0;
    virtual SsErrorCode OnTerminateInd(std::uint32_t dwReason) = 0;
    virtual SsErrorCode OnReceiveMspMsg(std::uint8_t ucType, const std::uint8_t* pData,
                                        std::uint16_t wLen) = 0;
    virtual SsErrorCode OnReceiveMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                         std::uint16_t wLen) = 0;
    virtual SsErrorCode OnReceiveSessionData(std::uint32_t dwSrcID, const std::uint8_t* pData,
                                             std::uint32_t dwLen, std::uint32_t bKey,
                                             std::uint8_t ucPacketType) = 0;
    virtual SsErrorCode HandleAnnoAdd(MC_Reg_Object* pObject, std::uint32_t dwAnnoID, CMufArchive* pArchive,
                                      std::uint8_t bLaser) = 0;
    virtual SsErrorCode HandleEditUpdate(const char* szEditName, const std::uint8_t* pData,
                                         std::uint32_t dwLen) = 0;
    virtual SsErrorCode HandleEditDelete(std::uint32_t dwAnnoID, std::uint8_t bLaser) = 0;
};

// The two exports of libvok_vezo_screenshareex.so.
extern "C" {

// Null when memory runs out. The object is an IComponentAS.
[[gnu::visibility("default")]] ICOM_Base* CreateComponentSS();

// Destroys the component whatever its reference count, stopping it first if need be. On return none of
// its threads, windows or callbacks is left. Not to be called inside a notification.
[[gnu::visibility("default")]] void DestroyComponentSS(ICOM_Base* pBase);
}
