#pragma once

#include <atomic>
#include <cstdint>

#include "screenshare/error_codes.h"

// Which node controls the sharer's mouse and keyboard. Any thread. An action is an SsControlAction.
class CSsPrivilege {
public:
    explicit CSsPrivilege(std::uint32_t dwMyNodeID) : m_dwMyNodeID(dwMyNodeID) {}

    // 0 when nobody has control.
    std::uint32_t GetControllerID() const { return m_dwControllerID; }
    bool IsController(std::uint32_t dwNodeID) const { return dwNodeID != 0 && dwNodeID == m_dwControllerID; }
    bool HoldsControl() const { return IsController(m_dwMyNodeID); }

    // The sub type of the command that this node may send for the action; otherwise SS_ERR_INVALIDPARAM
    // and sub type 0. It changes nothing.
    SsErrorCode CheckControlAction(std::uint32_t dwNodeID, std::uint32_t dwPeerID, std::uint32_t dwAction,
                                   std::uint16_t& wSubType) const;

    // Applies a grant or a release. Releasing a node that does not have control gives SS_ERR_REFUSED.
    SsErrorCode OnSetControlPrivilege(std::uint32_t dwNodeID, std::uint32_t dwAction);

private:
    std::atomic<std::uint32_t> m_dwControllerID = 0;
    const std::uint32_t m_dwMyNodeID;
};
