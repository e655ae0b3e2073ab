// Who shares and who controls: the token, the participants, start and stop, and the audio share that goes
// along.

#include "component/ctrl_entry.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "roles/viewer.h"

namespace {

bool IsPrivilegeType(std::uint32_t dwType) {
    return dwType == SS_PRIVILEGE_CONTROL || dwType == SS_PRIVILEGE_ANNOTATION;
}

bool IsHostAction(std::uint32_t dwAction) {
    return dwAction == SS_CONTROL_RELEASE || dwAction == SS_CONTROL_GRANT || dwAction == SS_CONTROL_NOTIFY;
}

void LogUser(const char* szName, const SsUserJoinInfo& user) {
    SS_INFO("==> CSsCtrl::" << szName << "...  User ID:" << user.dwUserId << ", Node ID:" << user.dwNodeId
                            << ", Old Node ID:" << user.dwOldNodeId);
}

}  // namespace

bool CSsCtrl::IsSharerCurrent() const {
    return m_pRole && m_pRole == m_pSharer.get();
}

std::string CSsCtrl::RolesText() const {
    MC_Text_Stream text(0, 0);
    text << "pRole:" << m_pRole << ", pSharer:" << m_pSharer << ", pViewer:" << m_pViewer;
    return text.c_str();
}

SsErrorCode CSsCtrl::SH_OnTokenParameterInd(const SsTokenParameter* pParam, std::uint32_t /*dwReserved*/) {
    return Enter([&] {
        if (!m_pRole)
            return SS_FAIL(SS_ERR_INVALIDSTATE, "CSsCtrl::SH_OnTokenParameterInd... m_pToken is NULL");
        return m_Token.TokenInd(pParam);
    });
}

void CSsCtrl::HandleTokenChange(bool bSharer, std::uint32_t eUserType, std::uint32_t dwHolderID) {
    SS_INFO("==> CSsCtrl::HandleTokenChange... [Share][View] bSharer:" << bSharer << ", Type:" << eUserType
                                                                       << ", HolderID:" << dwHolderID);
    if (bSharer && IsSharerCurrent()) return;

    // A viewer that had nothing to stop is no failure.
    if (const SsErrorCode ret = LeaveRole(bSharer); ret != SS_ERR_INVALIDSTATE) {
        SS_CHECK(ret, "E== CSsCtrl::HandleTokenChange... RoleChange failed iRet:");
    }
    CSsRole* pNext = m_pViewer.get();
    if (bSharer) pNext = m_pSharer.get();
    m_pRole = pNext;
    SS_CHECK(pNext->RoleInit(eUserType, dwHolderID),
             "E== CSsCtrl::HandleTokenChange... RoleInit failed iRet:");
    SS_INFO("<== CSsCtrl::HandleTokenChange... [Share][View] m_pRole:"
            << m_pRole << ", m_pSharer:" << m_pSharer << ", m_pViewer:" << m_pViewer);
}

SsErrorCode CSsCtrl::LeaveRole(bool bSharer) {
    if (bSharer) return m_pViewer->RoleChange();
    if (!IsSharerCurrent()) {
        SS_STEP(kViewerStop, 1, "token change", RolesText());
        return m_pViewer->Stop(/*bSendSignal=*/true);
    }
    SS_STEP(kSharerStop, 1, "token changed", RolesText());
    const SsErrorCode ret = m_pSharer->RoleChange();
    m_AudioShare.Stop(/*bIsGrab=*/false);
    return ret;
}

void CSsCtrl::UserJoin(const SsUserJoinInfo* pUser) {
    Enter([&] {
        if (!pUser || !m_pRole) return;
        LogUser("UserJoin", *pUser);
        m_pRole.load()->UserJoin(*pUser);
        m_UserMgr.InsertUser(pUser->dwNodeId, *pUser);
    });
}

void CSsCtrl::UserLeave(const SsUserJoinInfo* pUser) {
    Enter([&] {
        if (!pUser || !m_pRole) return;
        LogUser("UserLeave", *pUser);
        m_pRole.load()->UserLeave(*pUser);
        m_UserMgr.DeleteUser(pUser->dwNodeId);
    });
}

SsErrorCode CSsCtrl::SH_Start() {
    return Enter([this] {
        SsTraceScope scope("CSsCtrl::SH_Start... ", MC_TRACE_NORMAL, "[SHAR][SHST][USER] ");
        SsErrorCode ret = SS_ERR_INVALIDSTATE;
        if (CSsRole* pRole = m_pRole) {
            const bool bOldUser = m_UserMgr.ExitOldTypeUser();
            SS_STEP(kSharerStart, 1, "user call start share API",
                    RolesText() << ", ExistOldVerUser:" << bOldUser);
            pRole->SetHaveOldTypeUser(bOldUser);
            ret = pRole->Start();
        }
        m_AudioShare.Start();
        return scope.Return(ret);
    });
}

SsErrorCode CSsCtrl::SH_Stop() {
    return Enter([this] {
        SsTraceScope scope("CSsCtrl::SH_Stop... ", MC_TRACE_NORMAL, "[SHAR][SHSP][USER] ");
        SsErrorCode ret = SS_ERR_INVALIDSTATE;
        if (CSsRole* pRole = m_pRole) {
            if (IsSharerCurrent()) {
                SS_STEP(kSharerStop, 1, "user call stop share API", RolesText());
            } else {
                SS_STEP(kViewerStop, 1, "user call stop view API", RolesText());
            }
            ret = pRole->Stop(/*bSendSignal=*/true);
        }
        m_AudioShare.Stop(/*bIsGrab=*/false);
        return scope.Return(ret);
    });
}

SsErrorCode CSsCtrl::SetUserPrivilege(std::uint32_t dwNodeID, std::uint32_t dwPrivilegeType,
                                      std::uint32_t dwAction) {
    return Enter([&] {
        if (!m_pRole || !IsPrivilegeType(dwPrivilegeType) || !IsHostAction(dwAction)) {
            return SS_FAIL(SS_ERR_INVALIDPARAM,
                           "<== CAsBaseCtrl::SetUserPrivilege. Failed Invalid Parameter. return = "
                               << SS_ERR_INVALIDPARAM);
        }
        const std::uint32_t dwHolderID = m_Token.GetHolder().dwHolderID;
        const SsErrorCode ret = dwPrivilegeType == SS_PRIVILEGE_CONTROL
                                    ? m_pRole.load()->SendPDUSetControler(dwNodeID, dwAction, dwHolderID)
                                    : SS_ERR_INVALIDPARAM;
        SS_INFO("==> CSsCtrl::SetUserPrivilege. Session Owner:"
                << dwHolderID << ", MyID:" << m_dwMyNodeId << ", Privilege Type:" << dwPrivilegeType
                << ", UserNodeID:" << dwNodeID << ", Action:" << dwAction << ", ret:" << ret);
        return ret;
    });
}

SsErrorCode CSsCtrl::SH_ReqPrivilege(std::uint32_t dwPrivilegeType) {
    return Enter([&] {
        if (!m_pRole || !IsPrivilegeType(dwPrivilegeType)) return SS_ERR_INVALIDPARAM;
        const SsErrorCode ret =
            m_pRole.load()->SendPDUReqPrivilege(dwPrivilegeType, m_Token.GetHolder().dwHolderID);
        SS_INFO("==> CSsCtrl::SH_ReqPrivilege... dwPrivilegeType:" << dwPrivilegeType << ", ret = " << ret);
        return ret;
    });
}

// Too frequent to trace, and its arguments are what somebody typed.
SsErrorCode CSsCtrl::SH_InputWindowMsg(std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam,
                                       std::uint32_t /*dwReserved1*/, std::uint32_t /*dwReserved2*/) {
    return Enter(
        [&] { return m_pRole ? m_pRole.load()->HandleWndMsg(uMsg, wParam, lParam) : SS_ERR_INVALIDSTATE; });
}

SsErrorCode CSsCtrl::SH_SendUserDefineData(std::uint32_t dwDataType, std::uint32_t dwDstNodeID,
                                           const void* pData, std::uint32_t dwLen) {
    return ToRole("SH_SendUserDefineData", &CSsRole::SendUserDefineData, dwDataType, dwDstNodeID, pData,
                  dwLen);
}

SsErrorCode CSsCtrl::NotifyVezoParamAudioShare(std::uint32_t dwUserID, std::uint32_t dwAudioShareType) {
    return Enter([&] { m_AudioShare.NotifyVezoParamAudioShare(dwUserID, dwAudioShareType); });
}

SsErrorCode CSsCtrl::NotifyAudioShareResult(std::uint32_t dwResult) {
    return Enter([&] { return m_pRole || m_pSink ? m_AudioShare.NotifyStartResult(dwResult) : VC_OK; });
}

SsErrorCode CSsCtrl::NotifyTokenInd(std::uint8_t ucMsgType, std::uint8_t ucTokenType, std::uint8_t ucUserType,
                                    std::uint32_t ulUserId) {
    return Enter([&] { return m_AudioShare.NotifyTokenInd(ucMsgType, ucTokenType, ucUserType, ulUserId); });
}
