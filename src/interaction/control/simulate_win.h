#pragma once

#include <mutex>
#include <set>
#include <utility>

#include "interaction/control/simulate.h"
#include "platform/util/thread.h"
#include "platform/win32/types.h"

// Injects from a thread of its own, made at the first event, so that the caller never waits for the display.
class CSsSimulateWin final : public CSsSimulate, private MC_Thread {
public:
    ~CSsSimulateWin() override;

    SsErrorCode OnReceiveMouseInputPDU(std::uint32_t dwFlags, std::int32_t iX, std::int32_t iY,
                                       std::uint32_t dwData, std::int32_t iScale) override;
    SsErrorCode InputKeyboardData(std::uint32_t dwAction, std::uint8_t ucVirtualKey) override;
    void ReleaseAllKeys() override;
    void Uninit() override;

private:
    SsErrorCode CreateEventThread();
    void TerminateInputEventThread();
    std::uint32_t thread_run() override;
    void InputEventThreadProc();

    void SimulateMouseEvent(DWORD dwFlags, POINT point, int iWheelDelta);
    void InjectMouse(DWORD dwFlags, POINT point);
    void TurnWheel(POINT point, int iDelta);
    void InjectKey(BYTE ucVirtualKey, DWORD dwFlags);
    void ReleaseHeldInput();

    DWORD m_dwThreadID = 0;  // 0 without an input thread; only the owner's calls use it

    std::mutex m_heldMutex;                       // guards the two below
    std::set<std::pair<BYTE, DWORD>> m_heldKeys;  // the virtual key and its extended flag
    DWORD m_dwButtonReleases = 0;                 // the mouse flags that release the held buttons
};
