// Building and releasing a view: queue and frame buffer, render, decoder, and the two tasks.

#include "component/services/setting.h"
#include "interaction/cursor/cursor_player.h"
#include "media/render/render.h"
#include "roles/steps.h"
#include "roles/viewer.h"
#include "t120/communication/h/cursor_pos.h"

SsErrorCode CSsRoleViewer::StartView(const SsShareState& stState) {
    SS_STEP(kViewerStart, 2, "begin to start view", RecordText(stState));
    const SsErrorCode ret = BuildView(stState);
    TrackStartView(ret);
    return ret;
}

SsErrorCode CSsRoleViewer::BuildView(const SsShareState& stState) {
    ResetFrameUpdateEvent();
    ResetAnnoUpdateEvent();
    SS_TRY_LOG(SS_STEP_CALL(kViewerStart, 3, "init buffer", InitFramePduBuff(stState), ""),
               "<== CSsRoleViewer::StartView(), Call InitFrameData failed!  ret:");
    SS_TRY(SS_STEP_CALL(kViewerStart, 4, "init render", InitRender(), ""));
    SS_TRY(SS_STEP_CALL(kViewerStart, 5, "init decoder", InitDecoder(stState), ""));
    SS_TRY_LOG(StartTask(), "<== CSsRoleViewer::StartView(), Call StartTask failed!  ret:");
    CSsSetting::GetInstance()->SetRemoteSize({stState.wWidth, stState.wHeight});
    return VC_OK;
}

SsErrorCode CSsRoleViewer::StopView() {
    if (IsAnnotating()) {
        SS_STEP_NULL(kViewerAnnoStop, 1, "stop view call stop annotation");
        SS_STEP_CALL(kViewerStop, 4, "stop view annotation", OnRecvStopAnno(/*bCallback=*/false), "");
    } else {
        SS_STEP_NULL(kViewerStop, 4, "skip stop view annotation");
    }
    SS_CHECK(StopTask(), "=== CSsRoleViewer::StopView(), Call StopTask failed!  ret:");
    JoinTasks();

    UninitRender();
    SS_STEP_NULL(kViewerStop, 8, "uninit render");
    const SsErrorCode ret = SS_STEP_CALL(kViewerStop, 9, "uninit decoder", UninitDecoder(), "");
    UninitFrameData();
    SS_STEP_NULL(kViewerStop, 10, "uninit buffer");
    SS_INFO("=== CSsRoleViewer::StopView(), Call UninitFrameData !");

    TrackStopView(ret);
    m_dwMouseMoveNum = 0;
    return ret;
}

SsErrorCode CSsRoleViewer::ResetView(const SsShareState& stState) {
    const auto pRender = GetRender();
    const SsWindow hWnd = pRender ? pRender->GetWnd() : 0;
    SS_TRY_LOG(StopView(), "<== CSsRoleViewer::ResetView(), Call StopView failed!  ret:");
    SS_TRY_LOG(StartView(stState), "<== CSsRoleViewer::ResetView(), Call StartView failed!  ret:");
    SetViewInfo(hWnd);
    m_pState->SetState(&stState);
    CallBackRemoteScreenSize();
    return VC_OK;
}

void CSsRoleViewer::SetViewInfo(SsWindow hWnd) {
    if (!hWnd) return;
    const SsErrorCode ret = GetRender()->AttachWnd(hWnd);
    SS_INFO("== CSsRoleViewer::SetViewInfo() [View] AttachWnd  Wnd:" << hWnd << " iRet = " << ret);
}

SsBmpData CSsRoleViewer::DescribePicture(const SsShareState& stState) {
    const std::uint32_t dwLineOffset = stState.wWidth * SS_BYTES_PER_PIXEL;
    return {.size = dwLineOffset * stState.wHeight,
            .iLineOffset = static_cast<std::int32_t>(dwLineOffset),
            .uiBitCount = SS_BIT_COUNT,
            .uiBmpWidth = stState.wWidth,
            .uiBmpHeight = stState.wHeight};
}

SsErrorCode CSsRoleViewer::InitFramePduBuff(const SsShareState& stState) {
    m_dwRecvPduCount = 0;
    m_dwDecodePduCount = 0;
    return InitFrameData(DescribePicture(stState),
                         stState.stEncodeInfo.eType == SS_CODEC_TCP_1_0 ? kFrameQueueSize : kMediaQueueSize);
}

SsErrorCode CSsRoleViewer::InitRender() {
    if (!GetRender()) SetRender(CSsRender::NewRender(m_dwDevOs, SS_RENDER_KIND_VIEW));
    const auto pRender = GetRender();
    const SsErrorCode ret = pRender->InitRender(m_ssSinkCallBack, m_dwDevOs);
    const SsPaintProp paintProp = CSsSetting::GetInstance()->GetPaintProp();
    pRender->SetPaintProp(&paintProp);
    return ret;
}

// Neither sequence has work in its cursor step: the render task draws the cursor.
SsErrorCode CSsRoleViewer::StartTask() {
    m_dwTaskState = SS_TASK_STATE_RUNNING;
    SS_TRY(SS_STEP_CALL(kViewerStart, 6, "start decoder", StartDecodeHandler(),
                        ", TaskId:" << m_pTaskDecode->get_thread_id()));
    SS_TRY(SS_STEP_CALL(kViewerStart, 7, "start render", StartRenderHandler(),
                        ", TaskId:" << m_pTaskRender->get_thread_id()));
    SS_STEP_NULL(kViewerStart, 8, "start cursor");
    return VC_OK;
}

SsErrorCode CSsRoleViewer::StopTask() {
    m_dwTaskState = SS_TASK_STATE_NULL;
    SS_STEP_CALL(kViewerStop, 5, "stop decoder", StopDecodeHandler(), "");
    SS_STEP_NULL(kViewerStop, 6, "stop cursor");
    return SS_STEP_CALL(kViewerStop, 7, "stop render", StopRenderHandler(), "");
}

SsErrorCode CSsRoleViewer::StartRenderHandler() {
    SS_TRY_LOG(m_pTaskRender->StartTask(),
               "=== CSsRoleViewer::StartRenderHandler(), Call StartTask failed!  ret:");
    SS_TRY_LOG(m_pCursorPlayer->Start(static_cast<CSsRole*>(this), RenderUpdateCallback),
               "=== CSsRoleViewer::StartRenderHandler(), Call Start failed!  ret:");
    // The cursor stays hidden until the sharer sends a position.
    return m_pCursorPlayer->InputPosition(SS_CURSOR_HIDDEN, 0, 0, UINT8_MAX, 0, /*bRedundant=*/false,
                                          /*bFlagSeq=*/true);
}

SsErrorCode CSsRoleViewer::StopRenderHandler() {
    const SsErrorCode taskRet =
        SS_CHECK(StopRenderTask(), "=== CSsRoleViewer::StopRenderHandler(), Call StopTask failed!  ret:");
    const SsErrorCode playerRet =
        SS_CHECK(m_pCursorPlayer->Stop(), "=== CSsRoleViewer::StopRenderHandler(), Call Stop failed!  ret:");
    return taskRet != VC_OK ? taskRet : playerRet;
}
