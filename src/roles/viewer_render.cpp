// The render task, and the host's requests about the picture and its window.

#include "component/services/setting.h"
#include "interaction/annotation/annotation.h"
#include "interaction/control/controller.h"
#include "interaction/cursor/cursor_player.h"
#include "media/frame_data.h"
#include "media/render/render.h"
#include "roles/viewer.h"
#include "util/log.h"

void CSsRoleViewer::RenderTask() {
    RunRenderLoop(m_dwTaskState);
}

SsErrorCode CSsRoleViewer::RenderFrame() {
    SsErrorCode ret = VC_OK;
    if (HasShare()) ret = IsAnnotating() ? RenderAnnotation() : RenderPicture();
    CursorAdaptViewSize();
    return ret;
}

SsErrorCode CSsRoleViewer::RenderPicture() {
    std::uint32_t dwSinceLastDraw = 0;
    if (!WaitToDraw(m_evtFrameUpdate, &dwSinceLastDraw)) return VC_OK;
    const std::lock_guard lock(m_frameMutex);
    if (const SsErrorCode ret = CheckStillIn(SS_SUB_STATE_NORMAL); ret != VC_OK) {
        SetFrameUpdateEvent();  // the news is now for the annotation, which may be waiting for a background
        return ret;
    }
    SsBmpData* pFrame = m_pFrameData->GetFrameToHandle();
    if (!pFrame) {
        SS_INFO("E== CSsRoleViewer::RenderFrame(), Call GetFrameToHandle failed!  pFrame:0, Time:"
                << dwSinceLastDraw);
        return SS_ERR_INVALIDSTATE;
    }
    // A controller sees its own pointer, without the delay of the sharer's.
    CSsCursorBitmap* pCursor = HoldsControl() ? nullptr : m_pCursorPlayer->GetBitmap();
    const SsErrorCode drawn =
        SS_CHECK(GetRender()->RendeFrame(pFrame, pCursor ? m_pCursorPlayer->GetPosition() : 0, pCursor),
                 "=== CSsRoleViewer::RenderFrame(), Call RendeFrame failed!  ret:");
    if (drawn == VC_OK) CheckBlackFrame("CSsRoleViewer::RenderFrame", *pFrame);
    return SS_CHECK(m_pFrameData->SetFrameHandled(pFrame),
                    "=== CSsRoleViewer::RenderFrame(), Call SetFrameHandled failed!  ret:");
}

SsErrorCode CSsRoleViewer::RenderAnnotation() {
    SsErrorCode ret = VC_OK;
    if (WaitToDraw(m_evtAnnoUpdate)) {
        SS_TRY(CheckStillIn(SS_SUB_STATE_ANNO));
        const auto locked = m_pAnno->LockAnnoFrame();
        if (locked.pFrame && m_dwAnnoBgDeadline == 0) {
            ret = SS_CHECK(GetRender()->RendeFrame(locked.pFrame, 0, nullptr),
                           "=== CSsRoleViewer::RenderFrame(), Call RendeFrame failed!  ret:");
        }
    }
    if (m_evtFrameUpdate.wait(0)) {
        ResetFrameUpdateEvent();
        Notify(SS_NOTIFY_CLASS_ANNO_FRAME, 0);
    }
    ApplyRenderSize();
    RepeatOverdueBackgroundRequest();
    return ret;
}

SsErrorCode CSsRoleViewer::CheckStillIn(SsSubState eSubState) const {
    const SsShareState state = GetStateInfo();
    if (state.MajorState == SS_MAJOR_STATE_SHARING && state.SubState == eSubState) return VC_OK;
    SS_WARN("E== CSsRoleViewer::RenderFrame() State Change!  Major = " << state.MajorState
                                                                       << ", Sub = " << state.SubState);
    return SS_ERR_INVALIDSTATE;
}

SsErrorCode CSsRoleViewer::AttachWnd(SsWindow hWnd, std::int32_t /*iType*/) {
    m_pController->SetControlWnd(hWnd);
    const auto pRender = GetRender();
    if (!pRender) return SS_ERR_INVALIDPARAM;
    pRender->AttachWnd(hWnd);
    return VC_OK;
}

SsErrorCode CSsRoleViewer::DetachWnd() {
    m_pController->ClearControlWnd();
    const auto pRender = GetRender();
    if (!pRender) return SS_ERR_INVALIDPARAM;
    pRender->DetachWnd();
    return VC_OK;
}

SsErrorCode CSsRoleViewer::LockScreenData(std::uint32_t dwOperation) {
    const auto pRender = GetRender();
    return pRender ? pRender->LockRenderData(dwOperation) : SS_ERR_FAILED;
}

SsErrorCode CSsRoleViewer::FlushScreenData() {
    if (!HasShare())
        return SS_FAIL(SS_ERR_INVALIDSTATE, "CSsRoleViewer::FlushScreenData, State: " << GetMajorState());
    (IsAnnotating() ? m_evtAnnoUpdate : m_evtFrameUpdate).set_event();
    return VC_OK;
}

SsErrorCode CSsRoleViewer::OnSaveAsPic(const char* szFileName) {
    const auto pRender = GetRender();
    if (!szFileName || !pRender) return SS_ERR_INVALIDSTATE;

    if (IsAnnotating()) {
        const auto locked = m_pAnno->LockAnnoFrame();
        if (locked.pFrame) return pRender->OnSaveAsPic(szFileName, locked.pFrame);
    } else if (HasShare()) {
        const std::lock_guard lock(m_frameMutex);
        if (SsBmpData* pFrame = m_pFrameData->GetFrameToHandle()) {
            const SsErrorCode ret = pRender->OnSaveAsPic(szFileName, pFrame);
            m_pFrameData->SetFrameHandled(pFrame);
            return ret;
        }
    }
    return SS_FAIL(SS_ERR_INVALIDSTATE,
                   "E== CSsRoleViewer::OnSaveAsPic, Call GetFrameToHandle failed!  pFrame:0");
}

void CSsRoleViewer::HandleViewSizeChanged() {
    CSsSetting& setting = *CSsSetting::GetInstance();
    const SsSize remote = setting.GetRemoteSize();
    const SsSize view = setting.GetViewSize();
    SS_INFO("CSsRoleViewer::HandleViewSizeChanged() Remote.W: "
            << remote.cx << " Remote.H: " << remote.cy << " View.W: " << view.cx << " View.H: " << view.cy);
    if (remote.cx == 0 || remote.cy == 0 || view.cx == 0 || view.cy == 0) return;

    const auto fViewWidth = static_cast<float>(view.cx);
    const auto fViewHeight = static_cast<float>(view.cy);
    const float fViewRatio = fViewWidth / fViewHeight;
    const float fRemoteRatio = static_cast<float>(remote.cx) / static_cast<float>(remote.cy);
    SsPaintInfo info;
    if (fViewRatio > fRemoteRatio) {
        info.fScale = fViewHeight / static_cast<float>(remote.cy);
        info.sOffsetX = static_cast<std::int16_t>((fViewWidth - fViewHeight * fRemoteRatio) / 2);
    } else {
        info.fScale = fViewWidth / static_cast<float>(remote.cx);
        info.sOffsetY = static_cast<std::int16_t>((fViewHeight - fViewWidth / fRemoteRatio) / 2);
    }
    SS_INFO("CSsRoleViewer::HandleViewSizeChanged() viewRatio = " << fViewRatio
                                                                  << " remoteRatio = " << fRemoteRatio);
    SS_INFO("CSsRoleViewer::HandleViewSizeChanged() offsetX = " << info.sOffsetX
                                                                << " offsetY = " << info.sOffsetY);
    SS_INFO("CSsRoleViewer::HandleViewSizeChanged() update paintInfo scale = "
            << info.fScale << " offsetX = " << info.sOffsetX << " offsetY = " << info.sOffsetY);
    setting.SetPaintInfo(&info);
}
