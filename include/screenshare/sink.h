#pragma once

#include <cstdint>

#include "screenshare/records.h"

// Sub types of OnShareEvent.
enum SsShareEvent : std::uint32_t {
    SS_EVENT_PICTURE_CHANGED = 1,    // data: the SsRect that changed; read it with SH_LockScreenData
    SS_EVENT_PICTURE_SIZE = 2,       // data: SsSize of the shared picture
    SS_EVENT_KEY_FRAME_ARRIVED = 5,  // both parameters: the sharer's node id
    SS_EVENT_KEY_FRAME_NEEDED = 6,   // handled inside the library; never reaches the sink
};

// Sub types of OnShareNotify.
enum SsShareNotify : std::uint32_t {
    // A share or an annotation began or ended. Parameters: SsShareType, SsCapShareState. Data: stAsCap.
    COMPT_MSG_AS_ON_SHARING_CAPBILITY = 1,
    // The conference has answered which codecs its nodes can decode; a share may start from now on.
    SS_NOTIFY_CONSULTED = 2,
    // Parameters: SS_PRIVILEGE_CONTROL, SsControlAction. Data: the node id, 4 bytes.
    SS_NOTIFY_PRIVILEGE = 3,
    // Second parameter: the SsCaptureType in use.
    SS_NOTIFY_CAPTURE_TYPE = 7,
};

// Sub type of OnUserDefineData.
inline constexpr std::uint32_t SS_USER_DATA_RECEIVED = 1;

// Sub types of OnShareAdjust. Every event-track record arrives there too, with its id as the sub type.
enum SsShareAdjust : std::uint32_t {
    SS_ADJUST_BIT_RATE = 1,  // second parameter: the rate that a viewer asks for, in units of 1024 bit/s
    SS_ADJUST_STRATEGY_APPLIED = 2,
};

enum SsCapShareState : std::uint32_t { SS_CAP_IDLE = 0, SS_CAP_VIEWING = 1, SS_CAP_SHARING = 2 };

inline constexpr std::uint32_t SS_CAP_STATE_ANNOTATING = 512;

struct stAsCap {
    std::uint32_t dwState = 0;  // SS_CAP_STATE_ANNOTATING or 0
    std::uint8_t ucAnnotationForbidden = 0;
    std::uint8_t ucControlForbidden = 0;
    std::uint16_t wReserved = 0;
};
static_assert(sizeof(stAsCap) == 8);

// What the library tells its host. The host implements it and registers it with RegSink.
//
// Calls come from any thread, several at once. Data belongs to the library and is valid during the call
// only. Inside a call the host may lock, read and unlock the picture (SH_LockScreenData and its
// companions); it posts every other call on the component to its own thread.
//
// The reserved slots are the host's own; the library never calls them.
class IComponentASSink {
public:
    virtual std::uint32_t ReservedSink0() { return 0; }
    virtual std::uint32_t OnShareNotify(std::uint32_t dwSubType, std::uint32_t dwParam1,
                                        std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen,
                                        std::uint32_t dwReserved) = 0;
    virtual std::uint32_t OnShareEvent(std::uint32_t dwSubType, std::uint32_t dwParam1,
                                       std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen) = 0;
    virtual std::uint32_t ReservedSink3() { return 0; }
    // A new picture arrived during an annotation; SH_UpdateAnnotBG makes it the background.
    virtual std::uint32_t OnAnnoFrameUpdate() = 0;
    virtual std::uint32_t ReservedSink5() { return 0; }
    virtual std::uint32_t OnUserDefineData(std::uint32_t dwSubType, std::uint32_t dwMsgType,
                                           std::uint32_t dwSrcNodeID, const void* pData,
                                           std::uint32_t dwLen) = 0;
    virtual std::uint32_t OnShareAdjust(std::uint32_t dwSubType, std::uint32_t dwParam1,
                                        std::uint32_t dwParam2, const void* pData, std::uint32_t dwLen) = 0;
    virtual std::uint32_t ReservedSink8() { return 0; }
    virtual std::uint32_t ReservedSink9() { return 0; }
    // A milestone or periodic statistics, as a bracketed line of quoted, comma-separated fields.
    virtual std::uint32_t OnEventTrack(std::uint32_t dwEtID, const char* szText, std::uint32_t dwLen) = 0;
    virtual std::uint32_t ReservedSink11() { return 0; }
    virtual std::uint32_t ReservedSink12() { return 0; }
    virtual std::uint32_t ReservedSink13() { return 0; }
    virtual std::uint32_t ReservedSink14() { return 0; }
    // An SsDisplayEventId. Pass it on to SH_UpdateScreenSize, so that a share follows the change.
    virtual std::uint32_t OnDisplayChange(std::uint32_t dwEventID, std::uint32_t dwParam1,
                                          std::uint32_t dwParam2) = 0;
    // Start (1) or stop (0) sharing audio. Answer a start with NotifyAudioShareResult.
    virtual std::uint32_t OnAudioShareSwitch(std::uint32_t bStart) = 0;
    virtual std::uint32_t ReservedSink17() { return 0; }
    // Who shares audio now; both are 0 when it ends.
    virtual std::uint32_t OnAudioShareStatus(std::uint32_t dwUserID, std::uint32_t dwAudioShareType) = 0;

protected:
    ~IComponentASSink() = default;
};
