#include "roles/user_mgr.h"

#include <algorithm>

#include "util/log.h"

namespace {
constexpr std::uint32_t kFirstVersionWithDynamicBg = 5;
}

void CSsUserMgr::InsertUser(std::uint32_t dwNodeID, const SsUserJoinInfo& stInfo) {
    if (stInfo.dwKind == SS_PARTICIPANT_UNLISTED) return;
    m_mapUsers[dwNodeID].stInfo = stInfo;
    SS_INFO("<== CSsUserMgr::InsertUser... dwNodeId:" << dwNodeID << ", dwOsType:" << stInfo.dwOsType);
}

void CSsUserMgr::DeleteUser(std::uint32_t dwNodeID) {
    m_mapUsers.erase(dwNodeID);
}

void CSsUserMgr::UpdateUserVersion(std::uint32_t dwNodeID, std::uint32_t dwVersion) {
    User& user = m_mapUsers[dwNodeID];
    user.stInfo.dwNodeId = dwNodeID;
    user.dwVersion = dwVersion;
}

void CSsUserMgr::SetIsMsSupport(bool bSupport) {
    m_bIsMSSupport = bSupport;
    SS_INFO("<== CSsUserMgr::SetIsMsSupport... m_bIsMSSupport:" << m_bIsMSSupport);
}

bool CSsUserMgr::ExitOldTypeUser() const {
    const auto isOld = [](const auto& entry) {
        return entry.second.dwVersion && *entry.second.dwVersion < kFirstVersionWithDynamicBg;
    };
    const bool bFind = !m_bIsMSSupport || std::any_of(m_mapUsers.begin(), m_mapUsers.end(), isOld);
    SS_INFO("<== CSsUserMgr::ExitOldTypeUser... bFind:" << bFind);
    return bFind;
}
