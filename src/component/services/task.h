#pragma once

#include <cstdint>

#include "platform/util/thread.h"
#include "screenshare/error_codes.h"

enum SsTaskType : std::uint32_t {
    SS_TASK_ENCODE = 0,
    SS_TASK_DECODE = 1,
    SS_TASK_RENDER = 2,
    SS_TASK_CURSOR = 3,
};

class CSsTaskHandler {
public:
    virtual ~CSsTaskHandler() = default;
    // The task's whole loop, on the task's thread.
    virtual std::uint32_t HandleTask(SsTaskType dwTaskType) = 0;
};

// A worker thread. The loop, and the way to end it, belong to the handler, which must outlive the task.
class CSsTask : public MC_Thread {
public:
    CSsTask(SsTaskType eType, CSsTaskHandler* pHandler) : dwTaskType(eType), m_pHandler(pHandler) {}
    // Waits for the loop, however long it takes.
    ~CSsTask() override;

    // SS_ERR_CREATETHREAD when there is no new thread, as when the previous one still runs.
    SsErrorCode StartTask();
    // Waits for the loop to end, without asking it to; false when it has not.
    bool StopTask(std::uint32_t dwTimeoutMs);

private:
    std::uint32_t thread_run() override;

    const SsTaskType dwTaskType;
    CSsTaskHandler* const m_pHandler;
};
