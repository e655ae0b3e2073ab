#include "interaction/control/privilege.h"

#include "screenshare/records.h"
#include "t120/communication/h/core_pdus.h"
#include "util/log.h"

namespace {

SsRcCommand CommandFor(std::uint32_t dwAction, bool bNodeControls, bool bNodeIsMe, bool bPeerIsMe) {
    switch (dwAction) {
        case SS_CONTROL_RELEASE:
            if (bNodeControls && bNodeIsMe) return SHCORE_CMDPDU_RCCMD_GIVEUPCONTROL;
            if (bNodeControls && bPeerIsMe) return SHCORE_CMDPDU_RCCMD_RELEASECONTROL;
            break;
        case SS_CONTROL_REQUEST:
            if (!bNodeControls && bNodeIsMe) return SHCORE_CMDPDU_RCCMD_REQUESTCONTROL;
            break;
        case SS_CONTROL_GRANT:
            if (!bNodeControls && bPeerIsMe) return SHCORE_CMDPDU_RCCMD_GRANTCONTROL;
            break;
        case SS_CONTROL_NOTIFY:
            if (bPeerIsMe) return SHCORE_CMDPDU_RCCMD_NOTIFY;
            break;
    }
    return SHCORE_CMDPDU_RCCMD_NONE;
}

}  // namespace

SsErrorCode CSsPrivilege::CheckControlAction(std::uint32_t dwNodeID, std::uint32_t dwPeerID,
                                             std::uint32_t dwAction, std::uint16_t& wSubType) const {
    wSubType = CommandFor(dwAction, dwNodeID == m_dwControllerID, dwNodeID == m_dwMyNodeID,
                          dwPeerID == m_dwMyNodeID);
    return wSubType == SHCORE_CMDPDU_RCCMD_NONE ? SS_ERR_INVALIDPARAM : VC_OK;
}

SsErrorCode CSsPrivilege::OnSetControlPrivilege(std::uint32_t dwNodeID, std::uint32_t dwAction) {
    switch (dwAction) {
        case SS_CONTROL_GRANT:
            m_dwControllerID = dwNodeID;
            return VC_OK;
        case SS_CONTROL_RELEASE:
            return m_dwControllerID.compare_exchange_strong(dwNodeID, 0) ? VC_OK : SS_ERR_REFUSED;
        default:
            return SS_FAIL(SS_ERR_INVALIDPARAM,
                           "CSsPrivilege::OnSetControlPrivilege() invaild action:" << dwAction);
    }
}
