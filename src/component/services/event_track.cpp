#include "component/services/event_track.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/win32/clock.h"
#include "util/log.h"

namespace {

constexpr std::size_t kMaxLineLength = 1023;
constexpr std::uint32_t kStatisticsPeriodMs = 10000;
constexpr const char* kSuccess = "Success";

constexpr const char* kKindNames[] = {"Capability Req", "Capability Cfm", "Monitor Info", "Capture Info",
                                      "First Frame",    "I Frame Req",    "State Ind",    "Start Req",
                                      "Start Cfm",      "Start Share",    "Stop Share",   "Begin Anno",
                                      "End Anno",       "View Start",     "View Stop",    "View Begin Anno",
                                      "View End Anno",  "Reset Share",    "Control"};
static_assert(std::size(kKindNames) == SS_TRACK_CONTROL + 1);
constexpr const char* kDirectionNames[] = {"Send", "Recv"};
constexpr const char* kResultNames[] = {kSuccess, "Failed"};
constexpr const char* kShareTypeNames[] = {"Desktop", "App", "Rect", "Video"};
constexpr const char* kBackgroundNames[] = {"Static", "Dynamic"};
constexpr const char* kSwitchNames[] = {"Off", "On"};
constexpr const char* kCommandNames[] = {"",     "Release", "Give", "Req",   "Take", "Take",
                                         "Take", "Give",    "Take", "Start", "Stop", "Reject"};
constexpr const char* kCodecNames[] = {"TCP-1.0", "RTP-H264_BP", "RTP-H264_HP", "RTP-H265",
                                       "RTP-SCC", "TCP-H265",    "TCP-SCC"};
constexpr const char* kCaptureNames[] = {"GDI",  "MD",   "GDIEX",     "MAGOLD",      "MAC", "ANDROID",
                                         "VIEW", "DXGI", "SERIALGDI", "SERIALGDIEX", "MAG"};

// Many of these values come from peers: one outside its table is printed as its number.
std::string Name(std::span<const char* const> names, std::int64_t llValue) {
    return llValue >= 0 && llValue < std::ssize(names) ? names[llValue] : std::to_string(llValue);
}

template <class... Fields>
std::string Line(const Fields&... fields) {
    MC_Text_Stream line(kMaxLineLength, 0);
    line << "\"-\"";
    ((line << ",\"" << fields << '"'), ...);
    return line.c_str();
}

// Shared by every event track of the process.
std::atomic<std::uint32_t> g_dwSharerSamples = 0;
std::atomic<std::uint32_t> g_dwViewerSamples = 0;

}  // namespace

CSsEventTrack::CSsEventTrack(std::uint32_t dwVezoWord, const SsNotifyCallback* pCallback)
    : m_pCallback(pCallback) {
    SS_DETAIL("=== CSsEventTrack::CSsEventTrack conference word:" << dwVezoWord);
}

void CSsEventTrack::TrackCapability(SsEventTrackKind eKind, std::uint32_t dwFirstValue,
                                    std::uint32_t dwSecondValue) const {
    const std::string line = Line(Name(kKindNames, eKind), 0, kSuccess, Name(kSwitchNames, dwFirstValue),
                                  Name(kSwitchNames, dwSecondValue));
    NotifyToApp(SsEventTrackId(eKind), line.c_str());
}

void CSsEventTrack::TrackCaptureInfo(std::uint32_t dwMonitor, std::uint32_t dwCaptureType,
                                     std::uint32_t dwWidth, std::uint32_t dwHeight) const {
    const std::string line = Line(kKindNames[SS_TRACK_CAPTURE_INFO], 0, kSuccess, dwMonitor,
                                  Name(kCaptureNames, dwCaptureType), dwWidth, dwHeight);
    NotifyToApp(SsEventTrackId(SS_TRACK_CAPTURE_INFO), line.c_str());
}

void CSsEventTrack::TrackStateInd(SsTrackDirection eDirection, const SsShareState& state) const {
    const SsCodecInfo& codec = state.stEncodeInfo;
    const std::string line =
        Line(kKindNames[SS_TRACK_STATE_IND], Name(kDirectionNames, eDirection), state.MajorState,
             state.SubState, Name(kShareTypeNames, state.ShareType), state.MaxBitRate,
             Name(kCodecNames, codec.eType), state.wWidth, state.wHeight, codec.dwMFS, codec.dwMMBPS,
             state.dwPPI, state.dwUserType, state.dwSenderID);
    NotifyToApp(SsEventTrackId(SS_TRACK_STATE_IND), line.c_str());
}

void CSsEventTrack::TrackStartCfm(std::uint32_t dwResult, std::uint32_t dwUserType,
                                  std::uint32_t dwSender) const {
    const std::string line =
        Line(kKindNames[SS_TRACK_START_CFM], dwResult, Name(kResultNames, dwResult), dwUserType, dwSender);
    NotifyToApp(SsEventTrackId(SS_TRACK_START_CFM), line.c_str());
}

void CSsEventTrack::TrackBeginAnno(SsErrorCode result, bool bDynamicBg, const SsTrackText& text) const {
    const std::string line = Line(kKindNames[SS_TRACK_BEGIN_ANNO], kBackgroundNames[bDynamicBg], result,
                                  text.value_or(kSuccess), bDynamicBg, 0, 0, 0);
    NotifyToApp(SsEventTrackId(SS_TRACK_BEGIN_ANNO), line.c_str());
}

void CSsEventTrack::TrackControl(SsTrackDirection eDirection, std::uint32_t dwCommand, std::uint32_t dwNodeID,
                                 std::uint32_t dwPeerID, SsErrorCode result, const SsTrackText& text) const {
    const std::string line =
        Line(Name(kDirectionNames, eDirection), kKindNames[SS_TRACK_CONTROL], Name(kCommandNames, dwCommand),
             dwNodeID, result, text.value_or(kSuccess), eDirection, dwCommand, dwNodeID, dwPeerID);
    NotifyToApp(SsEventTrackId(SS_TRACK_CONTROL), line.c_str());
}

void CSsEventTrack::TrackText(SsEventTrackKind eKind, SsErrorCode result, const SsTrackText& text) const {
    NotifyToApp(SsEventTrackId(eKind),
                Line(kKindNames[eKind], result, text.value_or(kSuccess), 0, 0, 0, 0).c_str());
}

void CSsEventTrack::TrackSharerStatistics(const SsQosCodecInfo& sample) {
    TrackStatistics(SS_ETID_SHARER_STATISTICS, m_stSharer, g_dwSharerSamples, sample);
}

void CSsEventTrack::TrackViewerStatistics(const SsQosCodecInfo& sample) {
    TrackStatistics(SS_ETID_VIEWER_STATISTICS, m_stViewer, g_dwViewerSamples, sample);
}

void CSsEventTrack::TrackStatistics(std::uint32_t dwEtID, Statistics& statistics,
                                    std::atomic<std::uint32_t>& dwSamples, const SsQosCodecInfo& sample) {
    const std::uint32_t dwNow = timeGetTime();
    // An unknown loss is negative, and counts as none.
    const auto dwLoss = static_cast<std::uint32_t>(std::max(0.0f, sample.fLossRate));

    std::unique_lock lock(m_mutex);
    statistics.dwMaxLoss = std::max(statistics.dwMaxLoss, dwLoss);
    statistics.dwMaxLoopDelay = std::max(statistics.dwMaxLoopDelay, sample.dwLoopDelay);
    statistics.dwMaxJitter = std::max(statistics.dwMaxJitter, sample.dwJitter);
    statistics.dwLossSum += dwLoss;
    ++dwSamples;
    if (statistics.dwLastReportTime && dwNow - *statistics.dwLastReportTime <= kStatisticsPeriodMs) return;

    const Statistics period = std::exchange(statistics, {.dwLastReportTime = dwNow});
    const std::uint32_t dwAverageLoss = period.dwLossSum / std::max(dwSamples.exchange(0), 1u);
    lock.unlock();

    constexpr std::uint32_t kUnusedSum = 0;  // the line has two sums that no codec reports
    const std::string line =
        Line(sample.dwWidth, sample.dwHeight, sample.dwFrameRate,
             static_cast<std::uint32_t>(sample.ullCodeRate), period.dwMaxLoss, period.dwMaxLoopDelay,
             period.dwMaxJitter, kUnusedSum, kUnusedSum, period.dwLastReportTime.value_or(0), dwAverageLoss);
    NotifyToApp(dwEtID, line.c_str());
}

void CSsEventTrack::NotifyToApp(std::uint32_t dwEtID, const char* pTrackData) const {
    if (!pTrackData) return SS_ERROR("CSsEventTrack::NotifyToApp  pTrackData == NULL");
    const std::string line = (std::string("[") + pTrackData + "]").substr(0, kMaxLineLength);
    if (dwEtID != SS_ETID_SHARER_STATISTICS && dwEtID != SS_ETID_VIEWER_STATISTICS) {
        MC_TRACE(MC_TRACE_NORMAL, SS_TAG_STEP, "EventTrack, EtID:" << dwEtID << ", Log:" << line);
    }
    if (m_pCallback && *m_pCallback) {
        (*m_pCallback)(SS_NOTIFY_CLASS_EVENT_TRACK, dwEtID, 0, 0, line.c_str(),
                       static_cast<std::uint32_t>(line.size()));
    }
}
