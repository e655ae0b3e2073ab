#pragma once

#include <atomic>

#include "interaction/control/controller.h"

class CSsControllerWin final : public CSsController {
public:
    SsErrorCode HandleRcUserInputMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, CSsSessionSignal** ppPdu,
                                     SsKeyStateInfo* pKeyState) override;
    SsErrorCode HandleControlWndMsg_Mouse(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                          SsMouseEvent& stEvent) override;
    SsErrorCode HandleKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, SsKeyEvent& stEvent) override;
    bool IsControlWndForeground() override;
    SsErrorCode SetControlWnd(HWND hWnd) override;
    SsErrorCode ClearControlWnd() override;
    bool ReleaseKey(std::uint8_t ucVirtualKey, bool bExtended, CSsCoreKeyEventPDUSignal& pdu) override;
    bool ForgetKeyDown(std::uint8_t ucVirtualKey, bool bExtended) override;

private:
    SsErrorCode BuildFromMouseMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, CSsSessionSignal*& pPdu);
    SsErrorCode BuildFromKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, CSsSessionSignal*& pPdu);
    void KeyStateCheck(SsKeyStateInfo& stKeyState);

    std::atomic<HWND> m_hControlWnd = 0;
};
