#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "screenshare/error_codes.h"
#include "screenshare/properties.h"
#include "t120/communication/h/notify.h"
#include "t120/communication/h/share_state.h"

enum SsEventTrackKind : std::uint32_t {
    SS_TRACK_CAPABILITY_REQ = 0,
    SS_TRACK_CAPABILITY_CFM,
    SS_TRACK_MONITOR_INFO,  // never sent
    SS_TRACK_CAPTURE_INFO,
    SS_TRACK_FIRST_FRAME,  // never sent
    SS_TRACK_I_FRAME_REQ,
    SS_TRACK_STATE_IND,
    SS_TRACK_START_REQ,
    SS_TRACK_START_CFM,
    SS_TRACK_START_SHARE,
    SS_TRACK_STOP_SHARE,
    SS_TRACK_BEGIN_ANNO,
    SS_TRACK_END_ANNO,
    SS_TRACK_VIEW_START,
    SS_TRACK_VIEW_STOP,
    SS_TRACK_VIEW_BEGIN_ANNO,
    SS_TRACK_VIEW_END_ANNO,
    SS_TRACK_RESET_SHARE,
    SS_TRACK_CONTROL,
};

constexpr std::uint32_t SsEventTrackId(SsEventTrackKind eKind) {
    constexpr std::uint32_t kFirstId = 21101;
    return kFirstId + eKind;
}
inline constexpr std::uint32_t SS_ETID_SHARER_STATISTICS = 22001;
inline constexpr std::uint32_t SS_ETID_VIEWER_STATISTICS = 22002;

enum SsTrackDirection : std::uint32_t { SS_TRACK_SEND = 0, SS_TRACK_RECV = 1 };

// What went wrong before a milestone; a record without one says "Success".
using SsTrackText = std::optional<std::string>;

// Turns milestones and statistics into lines of quoted, comma-separated fields for the host. Any thread.
class CSsEventTrack {
public:
    // The callback is read through the pointer at every record; both may be null.
    CSsEventTrack(std::uint32_t dwVezoWord, const SsNotifyCallback* pCallback);
    virtual ~CSsEventTrack() = default;

    // `eKind` is one of the two capability kinds.
    void TrackCapability(SsEventTrackKind eKind, std::uint32_t dwFirstValue,
                         std::uint32_t dwSecondValue) const;
    void TrackCaptureInfo(std::uint32_t dwMonitor, std::uint32_t dwCaptureType, std::uint32_t dwWidth,
                          std::uint32_t dwHeight) const;
    void TrackStateInd(SsTrackDirection eDirection, const SsShareState& state) const;
    void TrackStartCfm(std::uint32_t dwResult, std::uint32_t dwUserType, std::uint32_t dwSender) const;
    void TrackBeginAnno(SsErrorCode result, bool bDynamicBg, const SsTrackText& text) const;
    void TrackControl(SsTrackDirection eDirection, std::uint32_t dwCommand, std::uint32_t dwNodeID,
                      std::uint32_t dwPeerID, SsErrorCode result, const SsTrackText& text) const;

    void TrackStartReq(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_START_REQ, r, text);
    }
    void TrackStartShare(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_START_SHARE, r, text);
    }
    void TrackStopShare(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_STOP_SHARE, r, text);
    }
    void TrackEndAnno(SsErrorCode r, const SsTrackText& text) const { TrackText(SS_TRACK_END_ANNO, r, text); }
    void TrackViewStart(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_VIEW_START, r, text);
    }
    void TrackViewStop(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_VIEW_STOP, r, text);
    }
    void TrackViewBeginAnno(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_VIEW_BEGIN_ANNO, r, text);
    }
    void TrackViewEndAnno(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_VIEW_END_ANNO, r, text);
    }
    void TrackResetShare(SsErrorCode r, const SsTrackText& text) const {
        TrackText(SS_TRACK_RESET_SHARE, r, text);
    }

    // Each takes one sample. A line goes out with the first, and then every ten seconds.
    void TrackSharerStatistics(const SsQosCodecInfo& sample);
    void TrackViewerStatistics(const SsQosCodecInfo& sample);

    void NotifyToApp(std::uint32_t dwEtID, const char* pTrackData) const;

private:
    // What the samples since the last report add up to.
    struct Statistics {
        std::uint32_t dwMaxLoss = 0;
        std::uint32_t dwMaxLoopDelay = 0;
        std::uint32_t dwMaxJitter = 0;
        std::uint32_t dwLossSum = 0;
        std::optional<std::uint32_t> dwLastReportTime;
    };

    void TrackText(SsEventTrackKind eKind, SsErrorCode result, const SsTrackText& text) const;
    void TrackStatistics(std::uint32_t dwEtID, Statistics& statistics, std::atomic<std::uint32_t>& dwSamples,
                         const SsQosCodecInfo& sample);

    const SsNotifyCallback* const m_pCallback;
    std::mutex m_mutex;  // guards the two records
    Statistics m_stSharer;
    Statistics m_stViewer;
};
