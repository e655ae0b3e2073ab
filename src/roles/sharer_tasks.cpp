// Starting, pausing and stopping what runs during a share: the tasks and the cursor sender.

#include <algorithm>

#include "component/services/setting.h"
#include "interaction/cursor/cursor.h"
#include "media/codec/encoder.h"
#include "media/render/render.h"
#include "platform/capture/capture_manager.h"
#include "roles/sharer.h"
#include "roles/steps.h"

namespace {
constexpr std::uint32_t kEncodeStopTimeoutMs = 2000;
constexpr std::uint32_t kCursorRepeatCount = 1;
}  // namespace

SsErrorCode CSsRoleSharer::StartTask() {
    SetMajorState(SS_MAJOR_STATE_SHARING);
    m_dwTaskState = SS_TASK_STATE_RUNNING;
    m_dwTaskStateRender = SS_TASK_STATE_NULL;
    SS_STEP(kSharerStart, 9, "set the state of share",
            StatesText(GetStateInfo())
                << ", TaskState:" << m_dwTaskState << ", RenderState:" << m_dwTaskStateRender);

    if (CapturesCamera()) {
        // The media engine captures and encodes by itself.
        SS_TRY_LOG(m_pEncoder->EncodeStart(),
                   "<== CSsRoleSharer::StartShare(),[Share] Call EncodeStart failed!  ret:");
    } else {
        SS_TRY_LOG(SS_STEP_CALL(kSharerStart, 10, "start encoder", StartEncodeHandler(),
                                ", TaskId:" << m_pTaskEncode->get_thread_id()),
                   "<== CSsRoleSharer::StartTask [Share], Call StartFrameHandler failed!  ret:");
        SS_CHECK(SS_STEP_CALL(kSharerStart, 11, "start cursor", StartCursorHandler(), ""),
                 "<== CSsRoleSharer::StartTask [Share], Call StartCursorHandler failed!  ret:");
    }
    return SS_CHECK(SS_STEP_CALL(kSharerStart, 12, "start decoder", StartDecodeHandler(), ""),
                    "<== CSsRoleSharer::StartTask [Share], Call StartDecodeHandler failed!  ret:");
}

SsErrorCode CSsRoleSharer::StopShareTask(bool bFlush) {
    SetMajorState(SS_MAJOR_STATE_NULL);
    m_dwTaskState = SS_TASK_STATE_NULL;
    m_dwTaskStateRender = SS_TASK_STATE_NULL;
    SS_STEP(kSharerStop, 5, "set the state of share",
            StatesText(GetStateInfo())
                << ", TaskState:" << m_dwTaskState << ", RenderState:" << m_dwTaskStateRender);

    SS_STEP_CALL(kSharerStop, 6, "stop cursor", StopCursorHandler(), "");
    SS_STEP_CALL(kSharerStop, 7, "stop decoder", StopDecodeHandler(),
                 ", TaskID:" << m_pTaskDecode->get_thread_id());
    SS_STEP_CALL(kSharerStop, 8, "stop encoder", StopEncodeHandler(),
                 ", TaskID:" << m_pTaskEncode->get_thread_id());
    JoinTasks();
    if (CapturesCamera()) return StopTask();
    return SS_STEP_CALL(kSharerStop, 9, "stop cap", StopCap(bFlush), ", Flush:" << bFlush);
}

// A camera's users let go of it before it closes.
SsErrorCode CSsRoleSharer::StopTask() {
    SsErrorCode ret = VC_OK;
    const auto step = [&ret](const char* szName, SsErrorCode result) {
        SS_INFO("=== CSsRoleSharer::StopTask [Share], " << szName << " ret:" << result);
        ret = result;
    };
    if (m_pEncoder) step("UninitEx", m_pEncoder->UninitEx());
    if (m_pRenderCamera) step("UninitRender", m_pRenderCamera->UninitRender());
    if (m_pCap) step("Stop", m_pCap->Stop());
    return ret;
}

SsErrorCode CSsRoleSharer::StartEncodeHandler() {
    // Here and not on the task, where they would race with the host's frame-rate control.
    m_dwMaxFrameRate = std::clamp(CapMgr_GetMaxFrameRate(m_pCap->GetCaptureID()), 1u, SS_MAX_FRAME_RATE);
    m_dwNewFrameRate = m_dwFrameRate = CapMgr_GetCurFrameRate(m_pCap->GetCaptureID());
    SS_INFO("==> CSsRoleSharer::EncodeTask.max frameRate:" << m_dwMaxFrameRate
                                                           << ", m_dwTaskState = " << m_dwTaskState);
    return m_pTaskEncode->StartTask();
}

SsErrorCode CSsRoleSharer::StopEncodeHandler() {
    return m_pTaskEncode->StopTask(kEncodeStopTimeoutMs) ? VC_OK : SS_ERR_TIMEOUT;
}

SsErrorCode CSsRoleSharer::StartCursorHandler() {
    if (CapturesCamera()) return VC_OK;  // the cursor has no place in a camera's picture
    const Scale scale = GetScale();
    m_pCursor->SetScale(scale.x, scale.y);
    m_pCursor->SetOrigin(m_displayOrgX, m_displayOrgY);
    SS_TRY(m_pCursor->Start(m_pDispatcher.get(), kCursorRepeatCount));
    return m_pCursor->Send(/*bForce=*/true);
}

SsErrorCode CSsRoleSharer::StopCursorHandler() {
    return m_pCursor->Stop();
}

SsErrorCode CSsRoleSharer::Pause() {
    const SsErrorCode ret =
        SS_CHECK(PauseTask(), "=== CSsRoleSharer::Pause(),[Share] Call PauseTask failed!  ret:");
    // A pass that is under way ends first.
    const std::lock_guard lock(m_frameMutex);
    if (!m_pCap->PauseCapture()) SS_ERROR("=== CSsRoleSharer::Pause(),[Share] Call PauseCapture failed!");
    return ret;
}

SsErrorCode CSsRoleSharer::PauseTask() {
    if (m_dwTaskState != SS_TASK_STATE_RUNNING) {
        return SS_FAIL(
            SS_ERR_INVALIDSTATE,
            "<== CSsRoleSharer::PauseTask [Share] SS_ERR_INVALIDSTATE  m_dwTaskState:" << m_dwTaskState);
    }
    m_dwTaskState = SS_ENCODE_STATE_PAUSE;
    return SS_CHECK(StopCursorHandler(),
                    "=== CSsRoleSharer::PauseTask [Share], Call StopCursorHandler failed!  ret:");
}

SsErrorCode CSsRoleSharer::ResumeTask() {
    if (m_dwTaskState != SS_ENCODE_STATE_PAUSE) {
        return SS_FAIL(
            SS_ERR_INVALIDSTATE,
            "<== CSsRoleSharer::ResumeTask [Share] SS_ERR_INVALIDSTATE  m_dwTaskState:" << m_dwTaskState);
    }
    m_dwTaskState = SS_TASK_STATE_RUNNING;
    return SS_CHECK(StartCursorHandler(),
                    "=== CSsRoleSharer::ResumeTask [Share], Call StartCursorHandler failed!  ret:");
}

SsErrorCode CSsRoleSharer::PauseTaskEx() {
    return SS_CHECK(StopCursorHandler(),
                    "=== CSsRoleSharer::PauseTaskEx [Share], Call StopCursorHandler failed!  ret:");
}

SsErrorCode CSsRoleSharer::ResumeTaskEx() {
    return SS_CHECK(StartCursorHandler(),
                    "=== CSsRoleSharer::ResumeTaskEx [Share], Call StartCursorHandler failed!  ret:");
}
