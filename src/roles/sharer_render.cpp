// What the sharer draws for itself: an annotation over a still picture, and a camera's preview.

#include "interaction/annotation/anno_wnd.h"
#include "interaction/annotation/annotation.h"
#include "media/render/render_internal.h"
#include "roles/sharer.h"
#include "util/log.h"

SsErrorCode CSsRoleSharer::InitRender() {
    if (!GetRender()) SetRender(CSsRender::NewRender(m_dwDevOs, SS_RENDER_KIND_ANNOTATION));
    const auto pRender = GetRender();
    pRender->InitRender(m_ssSinkCallBack, m_dwDevOs);
    pRender->SetOutputFormat(SS_RENDER_FORMAT_DC);
    ResetFrameUpdateEvent();
    ResetAnnoUpdateEvent();
    return VC_OK;
}

// The next annotation starts with an external render again.
void CSsRoleSharer::ReleaseRender() {
    UninitRender();
    SetRender(nullptr);
}

SsErrorCode CSsRoleSharer::StartRenderHandler() {
    m_dwTaskStateRender = SS_TASK_STATE_RUNNING;
    return SS_CHECK(m_pTaskRender->StartTask(),
                    "=== CSsRoleSharer::StartRenderHandler(), Call StartTask failed!  ret:");
}

SsErrorCode CSsRoleSharer::StopRenderHandler() {
    m_dwTaskStateRender = SS_TASK_STATE_NULL;
    const SsErrorCode ret = SS_CHECK(
        StopRenderTask(), "=== CSsRoleSharer::StopRenderHandler [Share], Call StopTask failed!  ret:");
    m_pTaskRender->stop(MC_INFINITE);  // every caller goes on to release the render
    return ret;
}

void CSsRoleSharer::RenderTask() {
    SS_INFO("==> CSsRoleSharer::RenderTask  [Share]. m_dwTaskStateRender:" << m_dwTaskStateRender);
    // The annotation window is drawn by the model itself.
    if (IsAnnotating() && WantsAnnoWindow())
        return SS_INFO("== CSsRoleSharer::RenderTask TRUE == m_bDynamicBg");
    RunRenderLoop(m_dwTaskStateRender);
}

SsErrorCode CSsRoleSharer::RenderFrame() {
    constexpr float kFullZoom = 100;
    SsTraceScope scope("CSsRoleSharer::RenderFrame [Share] ");
    const auto pRender = GetRender();
    if (!pRender) return scope.Return(SS_ERR_INVALIDSTATE, "iRet:");

    if (m_pAnnoWnd->GetFlushState()) {
        m_pAnno->RenderCalc(kFullZoom, 0, 0);
        m_pAnnoWnd->SetFlushState(false);
    }
    SsErrorCode ret = ApplyRenderSize();
    if (WaitToDraw(m_evtAnnoUpdate)) {
        const auto locked = m_pAnno->LockAnnoFrame();
        if (locked.pFrame) {
            ret = SS_CHECK(pRender->RendeFrame(locked.pFrame, 0, nullptr),
                           "=== CSsRoleSharer::RenderFrame [Share], Call RendeFrame failed!  ret:");
        }
    }
    return scope.Return(ret, " ret:");
}

SsErrorCode CSsRoleSharer::AttachWnd(SsWindow hWnd, std::int32_t iType) {
    SS_INFO("==> CSsRoleSharer::AttachWnd...[Share]  hWnd:" << hWnd);
    if (!IsAnnotating() && GetShareType() != SS_SHARE_TYPE_CAMERA) {
        SS_INFO("==> CSsRoleSharer::AttachWnd...  eSubState:" << GetSubState());
        return SS_ERR_INVALIDPARAM;
    }
    if (iType == SS_ATTACH_CAMERA_PREVIEW) return AttachCameraPreview(hWnd);

    if (const auto pOld = GetRender(); pOld && !pOld->IsInternal()) ReplaceWithInternalRender(*pOld);
    const auto pRender = GetRender();
    if (pRender) pRender->AttachWnd(hWnd);
    SetTransparentWindow(hWnd, SS_TRANSPARENT_ADD);
    SetTransparentWindow(hWnd, SS_IGNORED_ADD);

    const SsErrorCode ret = pRender ? VC_OK : SS_ERR_INVALIDPARAM;
    SS_INFO("<== CSsRoleSharer::AttachWnd...[Share] ret:" << ret);
    return ret;
}

void CSsRoleSharer::ReplaceWithInternalRender(CSsRender& render) {
    SS_INFO("=== CSsRoleSharer::AttachWnd. Replace CSsRenderExternal with CSsRenderInternal.");
    StopRenderHandler();
    SetRender(NewDerivedRender(render));
    render.UninitRender();
    InitRender();
    StartRenderHandler();
}

std::shared_ptr<CSsRender> CSsRoleSharer::NewDerivedRender(const CSsRender& render) {
    auto pDerived = std::make_shared<CSsRenderInternal>();
    pDerived->InitRender(render.GetNotifyCallBack(), render.GetDevOs());
    pDerived->SetRenderMode(render.GetRenderMode());
    pDerived->SetRmtScreenInfo(render.GetRmtScreenInfo());
    pDerived->SetRenderSize(render.GetRenderSize().dwWidth, render.GetRenderSize().dwHeight);
    return pDerived;
}

SsErrorCode CSsRoleSharer::AttachCameraPreview(SsWindow hWnd) {
    if (!m_pCap || !CapturesCamera()) {
        SS_INFO("==> CSsRoleSharer::AttachWnd...  sharetype: " << GetShareType());
        return SS_ERR_INVALIDPARAM;
    }
    SS_TRY(InitRenderCamera());
    return m_pRenderCamera->AttachWnd(hWnd);
}

SsErrorCode CSsRoleSharer::InitRenderCamera() {
    SsTraceScope scope("CSsRoleSharer::InitRenderCamera [Share] ");
    if (!m_pRenderCamera) m_pRenderCamera = CSsRender::NewRender(m_dwDevOs, SS_RENDER_KIND_CAMERA_PREVIEW);
    return scope.Return(m_pRenderCamera->SetQorCapHandle(m_pCap->GetCapHandle()), "ret : ");
}

SsErrorCode CSsRoleSharer::DetachWnd() {
    const auto pRender = GetRender();
    if (!pRender) return SS_ERR_INVALIDPARAM;
    pRender->DetachWnd();
    return VC_OK;
}

SsErrorCode CSsRoleSharer::FlushScreenData() {
    if (!IsAnnotating())
        return SS_FAIL(SS_ERR_INVALIDSTATE, "CSsRoleSharer::FlushScreenData, SubState: " << GetSubState());
    SetAnnoUpdateEvent();
    return VC_OK;
}
