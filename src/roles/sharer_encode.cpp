// The encode task, and the decode task, which on this side returns the viewers' RTCP to the encoder.

#include "component/services/setting.h"
#include "interaction/cursor/cursor.h"
#include "media/codec/encoder.h"
#include "media/frame_data.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"
#include "roles/steps.h"
#include "session/pdu_buffer.h"

namespace {

constexpr std::uint32_t kPictureWaitMs = 30;

std::uint32_t IntervalOf(std::uint32_t dwFrameRate) {
    return dwFrameRate == 0 ? 0 : 1000 / dwFrameRate;
}

}  // namespace

void CSsRoleSharer::EncodeTask() {
    CSsPeriod statistics(SS_STATISTICS_PERIOD_MS);
    for (std::uint32_t dwCount = 0; TasksRun(); ++dwCount) {
        const std::uint32_t dwStart = timeGetTime();
        SS_STEP(kSharerFrame, 1, "begin to encode frame", "TempInterval:" << IntervalOf(m_dwFrameRate));
        ApplyNewFrameRate();
        if (dwCount % SS_PASSES_PER_LOG == 0)
            SS_INFO("=== CSsRoleSharer::EncodeTask() call Encode count:" << dwCount);
        Encode();
        if (!TasksRun()) {
            SS_INFO("CSsRoleSharer::EncodeTask() m_dwTaskState == SS_TASK_STATE_NULL ");
            break;
        }

        const std::uint32_t dwNow = timeGetTime();
        const std::uint32_t dwSleepTime = SsSleepTime(IntervalOf(m_dwFrameRate), dwNow - dwStart);
        if (statistics.Due(dwNow)) ReportEncodeStatistics();
        SS_STEP(kSharerFrame, 8, "encode frame end",
                "Delta:" << dwNow - dwStart << ", dwSleepTime:" << dwSleepTime);
        Sleep(dwSleepTime);
    }
    SS_INFO("<== CSsRoleSharer::EncodeTask. HandelTaskWin  [Share][Task].");
}

void CSsRoleSharer::ApplyNewFrameRate() {
    const std::uint32_t dwFrameRate = m_dwNewFrameRate;
    if (m_dwFrameRate.exchange(dwFrameRate) == dwFrameRate) return;
    CapMgr_UpdateFrameRate(m_pCap->GetCaptureID(), dwFrameRate);
    SS_CHECK(m_pEncoder->SetEncodeMaxFramerate(dwFrameRate),
             "[CPU]==> EncodeTask. set new frame rate failed.: ");
    SS_INFO("[CPU]sleep dwTempInterval: " << IntervalOf(dwFrameRate));
}

SsErrorCode CSsRoleSharer::Encode() {
    const std::lock_guard lock(m_frameMutex);
    const std::uint32_t dwState = m_dwTaskState;
    if (dwState == SS_TASK_STATE_NULL)
        return SS_FAIL(VC_OK, "<== CSsRoleSharer::Encode()   SKIP! m_dwEncodeState:" << dwState);

    const SsFrameType eType = GetNextFrameType();
    SS_STEP(kSharerFrame, 3, "get frame type", "EncodeType:" << eType << ", TaskState:" << dwState);
    if (eType == SS_FRAME_TYPE_NORMAL && dwState == SS_ENCODE_STATE_PAUSE) {
        SS_STEP(kSharerFrame, SS_STEP_REFUSED, "encode task was paused",
                "EncodeType:" << eType << ", TaskState:" << dwState);
        SS_INFO("<== CSsRoleSharer::Encode()   SKIP! m_dwEncodeState:" << dwState
                                                                       << ",dwEncodeType:" << eType);
        return VC_OK;
    }

    // While paused, a key frame is made of the picture that is already there.
    SsErrorCode ret = VC_OK;
    if (dwState == SS_TASK_STATE_RUNNING)
        ret = SS_CHECK(Cap(), "=== CSsRoleSharer::Encode [Share], Call Cap failed!  ret:");
    SS_STEP(kSharerFrame, 4, "capture frame", "Ret:" << ret);
    if (!m_pCap->IsCapStarted()) {
        SS_STEP_NULL(kSharerFrame, SS_STEP_REFUSED, "skip first frame");
        return SS_FAIL(ret, "=== CSsRoleSharer::Encode [Share], first frame is absent...");
    }
    if (eType == SS_FRAME_TYPE_NORMAL && !m_pFrameData->WaitForFrame(kPictureWaitMs)) return ret;

    SS_STEP_NULL(kSharerFrame, 5, "get frame data");
    const SsBmpData* pFrame = EncodeFrame(eType, SS_CONTENT_LIVE);
    if (!pFrame) SS_ERROR("=== CSsRoleSharer::Encode [Share], Call EncodeFrame failed!  pFrame:" << pFrame);
    SS_STEP(kSharerFrame, 6, "encode frame", "Frame:" << pFrame);

    ret = m_pCursor->CheckResend();
    SS_STEP(kSharerFrame, 7, "send cursor", "Ret:" << ret);
    return ret;
}

SsErrorCode CSsRoleSharer::Cap() {
    return SS_CHECK(m_pCap->CapFrame(), "=== CSsRoleSharer::Cap [Share], Call CapFrame failed!  ret:");
}

// The frame that it returns only tells of success: it has been handed back.
SsBmpData* CSsRoleSharer::EncodeFrame(SsFrameType eFrameType, SsEncodeContent eContent) {
    const std::lock_guard lock(m_frameMutex);
    SsBmpData* pFrame = m_pFrameData->GetFrameToHandle();
    if (!pFrame) return nullptr;

    const SsEncodeRegion whole{0, 0, static_cast<std::uint16_t>(m_dwMonitorWidth),
                               static_cast<std::uint16_t>(m_dwMonitorHeight)};
    const SsErrorCode ret =
        SS_CHECK(m_pEncoder->EncodeFrame(pFrame, eFrameType, &whole, &whole, SS_ENCODE_QUALITY, eContent,
                                         CSsSetting::GetInstance()->GetDctSkip()),
                 "=== CSsRoleSharer::EncodeFrame [Share], Call EncodeFrame failed!  ret:");
    if (ret == VC_OK) CheckBlackFrame("CSsRoleSharer::EncodeFrame", *pFrame);
    SS_CHECK(m_pFrameData->SetFrameHandled(pFrame),
             "=== CSsRoleSharer::EncodeFrame [Share], Call SetFrameHandled failed!  ret:");
    return ret == VC_OK ? pFrame : nullptr;
}

SsErrorCode CSsRoleSharer::DecodePdu(const SsPduEntry& pdu) {
    const SsErrorCode ret = m_pEncoder->DecodeRTCP(pdu.pBuffer.get(), pdu.dwSize);
    if (ret != VC_OK) SS_ERROR("CSsRoleSharer::DecodeFrame ERROR");
    return ret;
}

void CSsRoleSharer::ReportEncodeStatistics() {
    SsQosCodecInfo info;
    m_pEncoder->GetEncQosStatistics(&info);
    m_pEventTrack->TrackSharerStatistics(info);
}

void CSsRoleSharer::PrintInfo() {
    const auto& [rtp, rtcp, frames] = m_pEncoder->GetCounters();
    SS_INFO("== CSsRoleSharer::PrintInfo [Share] Encode info, Frame S:"
            << frames.dwSuccess << ", F:" << frames.dwFailed << ", RTP S:" << rtp.dwSuccess
            << ", F:" << rtp.dwFailed << ", RTCP S:" << rtcp.dwSuccess << ", F:" << rtcp.dwFailed);
}
