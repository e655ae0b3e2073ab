#pragma once

#include <map>
#include <optional>

#include "screenshare/records.h"

// The participants and their protocol versions. It answers one question: can everybody follow an annotation
// over the live screen? Used under the component's lock.
class CSsUserMgr {
public:
    void InsertUser(std::uint32_t dwNodeID, const SsUserJoinInfo& stInfo);
    void DeleteUser(std::uint32_t dwNodeID);
    // A hello may come before the host announces its sender.
    void UpdateUserVersion(std::uint32_t dwNodeID, std::uint32_t dwVersion);
    void SetIsMsSupport(bool bSupport);

    // True when a participant is known to be older, or the top media server lacks support.
    bool ExitOldTypeUser() const;

private:
    struct User {
        SsUserJoinInfo stInfo;
        std::optional<std::uint32_t> dwVersion;
    };

    std::map<std::uint32_t, User> m_mapUsers;
    bool m_bIsMSSupport = true;
};
