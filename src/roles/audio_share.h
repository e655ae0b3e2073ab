#pragma once

#include <map>

#include "screenshare/error_codes.h"
#include "screenshare/sink.h"

// Keeps this node's audio share in step with its screen share. The host carries the sound itself.
// Used under the component's lock.
class CSsAudioShare {
public:
    virtual ~CSsAudioShare() = default;

    void Init(std::uint32_t dwMyUserId);
    // The sink is borrowed, and may be null.
    void RegSink(IComponentASSink* pSink);

    // Asks the host to start; SS_ERR_NOTSUPPORT when the settings name no audio share type.
    SsErrorCode Start();
    // `bIsGrab`: another participant takes over, and reporting the new status is left to that one.
    SsErrorCode Stop(bool bIsGrab);

    SsErrorCode NotifyStartResult(std::uint32_t dwResult);
    void NotifyVezoParamAudioShare(std::uint32_t dwUserID, std::uint32_t dwAudioShareType);
    // Stops once this node holds no token as a sharer. Returns 1 while it still holds one.
    std::uint32_t NotifyTokenInd(std::uint8_t ucMsgType, std::uint8_t ucTokenType, std::uint8_t ucUserType,
                                 std::uint32_t ulUserId);

private:
    enum Status : std::uint32_t { kIdle = 0, kStarting = 1, kStarted = 2 };

    void UpdateMap(std::uint32_t dwTokenType, bool bIsLocalShare) {
        m_mapTokens[dwTokenType] = bIsLocalShare;
    }
    bool HasLocalToken() const;

    std::uint32_t m_dwShareType = SS_AUDIO_SHARE_NONE;
    std::uint32_t m_dwMyUserId = 0;
    Status m_dwStatus = kIdle;
    IComponentASSink* m_pSink = nullptr;
    std::map<std::uint32_t, bool> m_mapTokens;  // by token type: whether this node holds it as a sharer
};
