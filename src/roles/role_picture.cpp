// The render, the host's access to it, and what the two render tasks share.

#include "component/services/setting.h"
#include "interaction/annotation/annotation.h"
#include "media/render/render.h"
#include "roles/role.h"
#include "util/frame_check.h"
#include "util/log.h"

namespace {
// With no new frame signalled, a redraw is due once the last one is more than this long ago.
constexpr std::uint32_t kRedrawAfterMs = 200;
// How long StopRenderTask waits before it answers SS_ERR_TIMEOUT.
constexpr std::uint32_t kRenderStopTimeoutMs = 1000;
}  // namespace

// The caller gets its own reference, so the render stays alive while in use even if SetRender
// replaces it meanwhile. The lock covers only the copying.
std::shared_ptr<CSsRender> CSsRole::GetRender() const {
    const std::lock_guard lock(m_renderMutex);
    return m_pRender;
}

// After the swap the parameter holds the old render. It is let go after the lock has been
// released, so its destructor never runs under the mutex.
void CSsRole::SetRender(std::shared_ptr<CSsRender> pRender) {
    const std::lock_guard lock(m_renderMutex);
    m_pRender.swap(pRender);
}

void CSsRole::UninitRender() {
    if (const auto pRender = GetRender()) pRender->UninitRender();
}

SsErrorCode CSsRole::GetScreenData(SsRenderData* pData) {
    const auto pRender = GetRender();
    return pRender ? pRender->GetRenderData(pData) : SS_ERR_FAILED;
}

SsErrorCode CSsRole::GetLockScreenData(SsRenderData* pData) {
    const auto pRender = GetRender();
    if (!pRender) return SS_ERR_FAILED;
    SS_TRY(pRender->GetLockRenderData(pData));
    // Remembers which render was locked, and only if locking worked. The unlock then reaches the
    // same render even if another has been set in between.
    m_lockedRenders.Add(pRender);
    return VC_OK;
}

// Without an earlier successful GetLockScreenData there is no render to take, and the answer is
// SS_ERR_FAILED.
SsErrorCode CSsRole::GetUnlockScreenData() {
    const auto pRender = m_lockedRenders.Take();
    return pRender ? pRender->GetUnlockRenderData() : SS_ERR_FAILED;
}

std::uint32_t CSsRole::RenderUpdateCallback(void* pHandler, std::uint32_t /*dwParam*/) {
    if (!pHandler)
        return SS_FAIL(SS_ERR_INVALIDPARAM, "<== CSsRole::RenderUpdateCallback() pHandler is NULL");
    // The pointer must have been a CSsRole* when it was turned into void*. The sharer has several
    // base classes, so a pointer to another of them could have a different address.
    static_cast<CSsRole*>(pHandler)->SetFrameUpdateEvent();
    return VC_OK;
}

// The caller chooses the state that ends the loop, since rendering can stop apart from the other
// tasks. It is read once per pass, so a stop takes effect after the current pass and its sleep.
void CSsRole::RunRenderLoop(const std::atomic<std::uint32_t>& dwState) {
    CSsPeriod print(SS_PRINT_PERIOD_MS, timeGetTime());
    while (dwState != SS_TASK_STATE_NULL) {
        const std::uint32_t dwStart = timeGetTime();
        RenderFrame();
        AfterRenderPass();

        const std::uint32_t dwNow = timeGetTime();
        if (print.Due(dwNow)) PrintRenderInfo();
        Sleep(SsSleepTime(kRenderIntervalMs, dwNow - dwStart));
    }
    SS_INFO("<== " << m_szName << "::RenderTask  [Share].");
}

SsErrorCode CSsRole::StopRenderTask() {
    return m_pTaskRender->StopTask(kRenderStopTimeoutMs) ? VC_OK : SS_ERR_TIMEOUT;
}

bool CSsRole::WaitToDraw(MC_Event& event, std::uint32_t* pdwSinceLastDraw) {
    const std::uint32_t dwNow = timeGetTime();
    // The time was read before the wait, so the wait itself does not count. Without an event, 200
    // ms since the last draw still gives false, and 201 ms draws.
    if (!event.wait(kRenderIntervalMs) && dwNow - m_dwLastRenderTime <= kRedrawAfterMs) return false;
    event.reset_event();
    // Has to come before the next line, which overwrites the time it is measured from.
    if (pdwSinceLastDraw) *pdwSinceLastDraw = dwNow - m_dwLastRenderTime;
    m_dwLastRenderTime = dwNow;
    return true;
}

SsErrorCode CSsRole::ApplyRenderSize() {
    // Reads and clears the flag in one step, so a size change that arrives during the update below
    // is kept for the next call.
    if (!m_bRenderSizeChanged.exchange(false)) return VC_OK;
    const SsSize size = CSsSetting::GetInstance()->GetAndroidRenderSize();
    return m_pAnno->UpdateDispSize(&size);
}

void CSsRole::CheckBlackFrame(const char* szCaller, const SsBmpData& frame) {
    // The period is tested first, so the frame's pixels are examined only when a check is due.
    if (!m_blackCheck.Due(timeGetTime()) || !IsFrameBlack(frame)) return;
    SS_RECORD_FAILURE("=== " << szCaller << ", Black Detected! " << frame.uiBmpWidth << "*"
                             << frame.uiBmpHeight << ", Format:" << SsLayoutOf(frame));
}

void CSsRole::PrintRenderInfo() const {
    const auto pRender = GetRender();
    if (!pRender) return SS_ERROR("== " << m_szName << "::PrintRenderInfo [Share] m_pRender is NULL");
    SS_INFO("== " << m_szName << "::PrintRenderInfo [Share] render Frame success:"
                  << pRender->GetRenderSuccess() << ", failed:" << pRender->GetRenderFailed());
    SS_INFO("== " << m_szName << "::PrintRenderInfo [Share] render Frame uiBmpWidth:"
                  << pRender->GetFrameSize().dwWidth << ", uiBmpHeight:" << pRender->GetFrameSize().dwHeight);
}
