#include "component/services/task.h"

#include "util/log.h"

CSsTask::~CSsTask() {
    stop(MC_INFINITE);
}

SsErrorCode CSsTask::StartTask() {
    SS_INFO("==> CSsTask::StartTask dwTaskType:" << dwTaskType << ", handler:" << m_pHandler);
    const SsErrorCode ret = create() ? VC_OK : SS_ERR_CREATETHREAD;
    SS_INFO("<== CSsTask::StartTask dwTaskType:" << dwTaskType << ", ret:" << ret);
    return ret;
}

bool CSsTask::StopTask(std::uint32_t dwTimeoutMs) {
    SS_INFO("==> CSsTask::StopTask dwTaskType:" << dwTaskType << ", handler:" << m_pHandler);
    const bool bEnded = stop(dwTimeoutMs);
    SS_INFO("<== CSsTask::StopTask dwTaskType:" << dwTaskType << ", ret:" << bEnded);
    return bEnded;
}

std::uint32_t CSsTask::thread_run() {
    SS_INFO("==> CSsTask::thread_run dwTaskType:" << dwTaskType << ", handler:" << m_pHandler);
    if (m_pHandler) m_pHandler->HandleTask(dwTaskType);
    const SsErrorCode ret = m_pHandler ? VC_OK : SS_ERR_INVALIDSTATE;
    SS_INFO("<== CSsTask::thread_run dwTaskType:" << dwTaskType << ", ret:" << ret);
    return ret;
}
