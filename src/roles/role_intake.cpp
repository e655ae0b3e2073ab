// What arrives is only queued on the conference thread; the decode task takes it from there.

#include "roles/role.h"
#include "session/pdu_buffer.h"
#include "util/log.h"

namespace {
// The pace of the decode loop: SsSleepTime gets it along with the time the pass has already used.
constexpr std::uint32_t kDecodeIntervalMs = 5;
// How long StopDecodeHandler waits for the task before it answers SS_ERR_TIMEOUT.
constexpr std::uint32_t kDecodeStopTimeoutMs = 3000;
}  // namespace

// The answer is a truth value, not an error code: false means that the type was neither RTP nor
// RTCP.
std::uint32_t CSsRole::HandleMspData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                     std::uint32_t dwLen) {
    if (!SsIsRtp(ucDataType) && !SsIsRtcp(ucDataType)) {
        return SS_FAIL(false, "=== CSsRole::HandleMspData()  Recive invalid data! Type:" << ucDataType);
    }
    bool bDiscarded = false;
    // A failed insert is logged and still answered with true. Source node, key flag and frame ID
    // are not named here, so they keep their defaults.
    SS_CHECK(InsertPdu({.eType = ucDataType, .pData = pData, .dwSize = dwLen}, bDiscarded),
             "<== CSsRole::HandleMspData(), Call InsertPDU failed!  State:" << bDiscarded << ", eType:"
                                                                            << ucDataType << ", ret:");
    return true;
}

std::uint32_t CSsRole::HandleSessionData(std::uint8_t ucDataType, const std::uint8_t* pData,
                                         std::uint32_t dwLen, std::uint32_t dwSrcID, bool bKey,
                                         std::uint32_t dwFrameID) {
    if (ucDataType != SS_PDU_COMBO && ucDataType != SS_PDU_RECT) {
        return SS_FAIL(false, "=== CSsRole::HandleSessionData()  Recive invalid data! Type:" << ucDataType);
    }
    bool bDiscarded = false;
    // The type goes in with SS_PDU_TYPE_PRIVATE_BASE added, because these packets share one buffer
    // with the RTP and RTCP ones. Code that reads the buffer has to compare against the shifted
    // value, not against SS_PDU_COMBO or SS_PDU_RECT.
    SS_CHECK(InsertPdu({dwSrcID, bKey, SS_PDU_TYPE_PRIVATE_BASE + ucDataType, pData, dwLen, dwFrameID},
                       bDiscarded),
             "<== CSsRole::HandleSessionData(), Call InsertPDU failed!  State:" << bDiscarded << ", ret:");
    return true;
}

// Counts before inserting, so packets that the buffer refuses are in the received total as well.
// Received minus decoded is therefore not the length of the queue.
SsErrorCode CSsRole::InsertPdu(const SsPduInfo& info, bool& bDiscarded) {
    ++m_dwRecvPduCount;
    return m_pPduBuffer->InsertPDU(info, bDiscarded);
}

// Runs the whole loop on the calling thread and returns only once the loop has ended. False tells
// the caller that the task type is not one handled here.
std::uint32_t CSsRole::HandleTask(SsTaskType dwTaskType) {
    if (dwTaskType != SS_TASK_DECODE) return false;
    DecodeTask();
    return true;
}

SsErrorCode CSsRole::StartDecodeHandler() {
    return m_pTaskDecode->StartTask();
}

SsErrorCode CSsRole::StopDecodeHandler() {
    return m_pTaskDecode->StopTask(kDecodeStopTimeoutMs) ? VC_OK : SS_ERR_TIMEOUT;
}

// Waits without a time limit, so the task states must be cleared first, as the sharer's destructor
// does; a loop that has not been told to end would block this for good.
void CSsRole::JoinTasks() {
    for (CSsTask* pTask : {m_pTaskEncode.get(), m_pTaskDecode.get(), m_pTaskRender.get()})
        pTask->stop(MC_INFINITE);
}

void CSsRole::DecodeTask() {
    const SsTraceScope scope("CSsRole::DecodeTask() ");
    CSsPeriod print(SS_PRINT_PERIOD_MS, timeGetTime());
    CSsPeriod statistics(SS_STATISTICS_PERIOD_MS, timeGetTime());
    for (std::uint32_t dwCount = 0; TasksRun(); ++dwCount) {
        const std::uint32_t dwStart = timeGetTime();
        if (dwCount % SS_PASSES_PER_LOG == 0)
            SS_INFO("=== CSsRole::DecodeTask() call DecodeFrame count:" << dwCount);
        DecodeFrame();
        // DecodeFrame may have taken a while, so the state is looked at again; a stopping task
        // then skips the reports and the sleep.
        if (!TasksRun()) return SS_INFO("CSsRole::DecodeTask() m_dwTaskState == SS_TASK_STATE_NULL ");

        const std::uint32_t dwNow = timeGetTime();
        if (print.Due(dwNow)) {
            PrintInfo();
            PrintRecvStatistics();
        }
        if (statistics.Due(dwNow)) ReportQosStatics();
        // Unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFFE to 3
        // gives 5. The time was read before the reports, so what they take is not deducted.
        Sleep(SsSleepTime(kDecodeIntervalMs, dwNow - dwStart));
    }
}

// Empties the buffer in one go. The result is that of the last packet only, and VC_OK if there was
// none; an earlier failure does not stop the loop.
SsErrorCode CSsRole::DecodeFrame() {
    SsErrorCode ret = VC_OK;
    while (SsPduEntry* pPdu = m_pPduBuffer->GetPdu()) {
        ret = DecodePdu(*pPdu);
        ++m_dwDecodePduCount;
        // Handed back only after decoding, since DecodePdu works on the entry itself. The stop
        // check comes later still, so leaving the loop never keeps an entry back.
        m_pPduBuffer->SetPduHandled(pPdu);
        if (!TasksRun()) {
            SS_INFO(m_szName << "::DecodeFrame() m_dwTaskState == SS_TASK_STATE_NULL ");
            break;
        }
    }
    return ret;
}

void CSsRole::PrintRecvStatistics() const {
    SS_INFO("[SHVI][VIDF][STEP][1/1][Total Recv:" << m_dwRecvPduCount << ", Decode:" << m_dwDecodePduCount
                                                  << "]");
}
