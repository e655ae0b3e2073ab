#pragma once

#include <string>

#include "media/display/display_event.h"
#include "platform/win32/types.h"

// Hears of display changes through a hidden top-level window. Without a display there are no events.
class CSsDisplayWin final : public CSsDisplayEvent {
public:
    using CSsDisplayEvent::CSsDisplayEvent;
    ~CSsDisplayWin() override { DestroyTimerWnd(); }

    void StartListenEvent() override;
    void StopListenEvent() override;

private:
    static LRESULT EventWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    void CreateTimerWnd();
    void DestroyTimerWnd();

    HWND m_hTimerWnd = 0;
    std::string m_szClassName;  // empty while not listening
};
