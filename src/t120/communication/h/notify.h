#pragma once

#include <cstdint>

#include "screenshare/sink.h"

// The classes of notification. Their sub types are in screenshare/sink.h.
enum SsNotifyEvent : std::uint32_t {
    SS_NOTIFY_CLASS_SHARE_EVENT = 10,   // SsShareEvent
    SS_NOTIFY_CLASS_SHARE_NOTIFY = 20,  // SsShareNotify
    SS_NOTIFY_CLASS_USER_DATA = 50,     // SS_USER_DATA_RECEIVED
    SS_NOTIFY_CLASS_ANNO_FRAME = 92,
    SS_NOTIFY_CLASS_EVENT_TRACK = 93,  // the event-track id
    SS_NOTIFY_CLASS_ADJUST = 94,       // SsShareAdjust
};

// The one way up to the host. It may be called on any thread and takes no lock; the data is the caller's.
// The host may read the picture inside it, so hold no lock that reading the picture needs.
using SsNotifyCallback = std::uint32_t (*)(std::uint32_t dwEventType, std::uint32_t dwSubType,
                                           std::uint32_t dwParam1, std::uint32_t dwParam2, const void* pData,
                                           std::uint32_t dwLen);
