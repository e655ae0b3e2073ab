#pragma once

#include <atomic>
#include <cstdint>

#include "screenshare/error_codes.h"
#include "screenshare/records.h"

class CSsTokenChangeRole {
public:
    // The token has another holder, or its holder another user type. `bSharer`: this node is to share.
    virtual void HandleTokenChange(bool bSharer, std::uint32_t eUserType, std::uint32_t dwHolderID) = 0;

protected:
    ~CSsTokenChangeRole() = default;
};

// Aligned as one word, so that it is read and written in one piece.
struct alignas(std::uint64_t) SsTokenHolder {
    std::uint32_t eUserType = SS_USER_TYPE_NODE;
    std::uint32_t dwHolderID = SS_NODE_NONE;  // SS_NODE_ANY for an anonymous token

    bool operator==(const SsTokenHolder&) const = default;
};

// Follows who holds the share token. GetHolder may be called on any thread, the rest on the host's only.
class CSsToken {
public:
    // Indications that come before this change nothing. The listener must outlive the token.
    void Attach(std::uint32_t dwMyNodeID, CSsTokenChangeRole* pListener);

    //     u8 SsTokenMsgType, u8 SsTokenType, u8 user type, u32 node id, u8 result, u32 n, n extra bytes
    //
    // Fields that are missing read as 0. Extra bytes that are missing refuse the indication.
    SsErrorCode TokenInd(const SsTokenParameter* pParam);
    // Tells the listener, if this is a change.
    void SetTokenNodeID(std::uint32_t eUserType, std::uint32_t dwNewHolderID);

    SsTokenHolder GetHolder() const { return m_stHolder; }

private:
    std::atomic<SsTokenHolder> m_stHolder{};
    std::uint32_t m_dwMyNodeID = SS_NODE_NONE;
    CSsTokenChangeRole* m_pSsTokenChangeRole = nullptr;
};
