#include "roles/role.h"

#include "interaction/annotation/annotation.h"
#include "interaction/control/privilege.h"
#include "media/frame_data.h"
#include "platform/capture/capture_manager.h"
#include "session/dispatcher.h"
#include "session/pdu_buffer.h"
#include "t120/communication/h/network.h"
#include "util/log.h"

CSsRole::CSsRole(const char* szName, std::uint32_t dwDevOs)
    : m_szName(szName),
      m_dwDevOs(dwDevOs),
      m_pPduBuffer(std::make_unique<CSsPduBuffer>()),
      m_pFrameData(std::make_unique<SsFrameBuffer::CSsFrameData>()),
      m_pAnno(std::make_unique<CSsAnnotation>(this)),
      m_pTaskEncode(std::make_unique<CSsTask>(SS_TASK_ENCODE, this)),
      m_pTaskDecode(std::make_unique<CSsTask>(SS_TASK_DECODE, this)),
      m_pTaskRender(std::make_unique<CSsTask>(SS_TASK_RENDER, this)) {}

CSsRole::~CSsRole() = default;

SsErrorCode CSsRole::Init(SsNotifyCallback pfnCallback, std::uint32_t dwMyNodeID, CSsNetwork* pNetwork) {
    if (!pNetwork) return SS_FAIL(SS_ERR_INVALIDPARAM, "<== CSsRole::Init() pNetwork is NULL");
    m_ssSinkCallBack = pfnCallback;
    m_MyNodeID = dwMyNodeID;
    m_pDispatcher = std::make_unique<CSsDispatcher>(pNetwork);
    m_pPrivilege = std::make_unique<CSsPrivilege>(dwMyNodeID);
    m_pEventTrack = std::make_unique<CSsEventTrack>(pNetwork->GetVezoWord(), &m_ssSinkCallBack);
    m_pState = std::make_unique<CSsState>();

    const std::uint32_t dwUserID = m_pDispatcher->GetUserID(dwMyNodeID);
    SS_INFO("=== CSsRole::Init() NodeID:" << dwMyNodeID << ", UserID:" << dwUserID);
    return SS_CHECK(m_pAnno->Init(dwUserID), "=== CSsRole::Init(), Call Init failed!  ret:");
}

SsErrorCode CSsRole::InitFrameData(const SsBmpData& stFrame, std::uint32_t dwPDUCount) {
    SS_TRY_LOG(m_pPduBuffer->InitBuffer(dwPDUCount),
               "<== CSsRole::InitFrameData(), Call InitBuffer(PduBuffer) failed!  ret:");
    return SS_CHECK(m_pFrameData->InitBuffer(this, RenderUpdateCallback, &stFrame),
                    "<== CSsRole::InitFrameData(), Call InitBuffer(FrameData) failed!  ret:");
}

void CSsRole::UninitFrameData() {
    m_pPduBuffer->UninitBuffer();
    m_pFrameData->UninitBuffer();
}

SsErrorCode CSsRole::SetTokenHolder(std::uint32_t dwHolderType, std::uint32_t dwHolderID) {
    return m_pState ? m_pState->SetTokenHolder(dwHolderType, dwHolderID) : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsRole::SetMajorState(SsMajorState eMajorState) {
    return m_pState ? m_pState->SetMajorState(eMajorState) : SS_ERR_INVALIDPARAM;
}

SsErrorCode CSsRole::SetSubState(SsSubState eSubState) {
    return m_pState ? m_pState->SetSubState(eSubState) : SS_ERR_INVALIDPARAM;
}

SsShareState CSsRole::GetStateInfo() const {
    return m_pState ? m_pState->GetShareState() : SsShareState{};
}

std::uint32_t CSsRole::Notify(SsNotifyEvent eClass, std::uint32_t dwSubType, std::uint32_t dwParam1,
                              std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen) const {
    return m_ssSinkCallBack ? m_ssSinkCallBack(eClass, dwSubType, dwParam1, dwParam2, pData, dwLen) : VC_OK;
}

std::uint32_t CSsRole::NotifyCapability(SsCapShareState eRunning) const {
    const SsShareState state = GetStateInfo();
    const bool bForbidden = state.dwUserType != SS_USER_TYPE_NODE;
    const stAsCap cap{.dwState = state.SubState == SS_SUB_STATE_ANNO ? SS_CAP_STATE_ANNOTATING : 0,
                      .ucAnnotationForbidden = bForbidden,
                      .ucControlForbidden = bForbidden};
    SS_INFO("== COMPT_MSG_AS_ON_SHARING_CAPBILITY "
            << m_szName << "::CallBackCapbility , dwHolderType:" << state.dwUserType
            << ",stAsCap.ucAnnotationForbidden:" << cap.ucAnnotationForbidden
            << ",stAsCap.ucControlForbidden:" << cap.ucControlForbidden);
    return Notify(SS_NOTIFY_CLASS_SHARE_NOTIFY, COMPT_MSG_AS_ON_SHARING_CAPBILITY, state.ShareType,
                  state.MajorState == SS_MAJOR_STATE_SHARING ? eRunning : SS_CAP_IDLE, &cap, sizeof cap);
}

std::uint32_t CSsRole::IsTmmbrEnable() {
    if (!m_pState) return SS_FAIL(false, "== " << m_szName << "::IsTmmbrEnable, m_pState is NULL");
    return !UsesScreenCodec();
}

SsErrorCode CSsRole::GetDisplayCount(std::uint32_t* pdwCount) {
    if (!pdwCount) return SS_ERR_INVALIDPARAM;
    *pdwCount = CapMgr_GetMonitorCount();
    return VC_OK;
}

SsErrorCode CSsRole::GetDisplayInfo(std::uint32_t dwIndex, CapMgrMonitorInfo* pInfo) {
    return CapMgr_GetMonitorInfo(dwIndex, pInfo) ? VC_OK : SS_ERR_FAILED;
}
