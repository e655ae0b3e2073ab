/*
 * Passes results and events of a role to the event tracker, and does nothing if there is none. The
 * calls that carry a result also hand over the text from SsTakeFailureText, so a failure has to be
 * recorded before its result is tracked.
 */
#include "roles/role.h"
#include "util/failure_text.h"

// The member pointer selects the tracker method. Without a tracker the failure text is not taken
// either.
void CSsRole::Track(TrackOperation pfnTrack, SsErrorCode result) {
    if (m_pEventTrack) (*m_pEventTrack.*pfnTrack)(result, SsTakeFailureText());
}

void CSsRole::TrackBeginAnno(SsErrorCode result, bool bDynamicBg) {
    if (m_pEventTrack) m_pEventTrack->TrackBeginAnno(result, bDynamicBg, SsTakeFailureText());
}

void CSsRole::TrackRemoteControl(SsTrackDirection eDirection, std::uint16_t wSubType, std::uint32_t dwNodeID,
                                 std::uint32_t dwPeerID, SsErrorCode result) {
    if (m_pEventTrack)
        m_pEventTrack->TrackControl(eDirection, wSubType, dwNodeID, dwPeerID, result, SsTakeFailureText());
}

void CSsRole::TrackCapability(SsEventTrackKind eKind, std::uint32_t dwFirstValue,
                              std::uint32_t dwSecondValue) {
    if (m_pEventTrack) m_pEventTrack->TrackCapability(eKind, dwFirstValue, dwSecondValue);
}

void CSsRole::TrackIFrameReq() {
    if (m_pEventTrack) m_pEventTrack->NotifyToApp(SsEventTrackId(SS_TRACK_I_FRAME_REQ), "I Frame Req");
}
