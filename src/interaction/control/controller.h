#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "interaction/control/input_history.h"
#include "platform/win32/types.h"
#include "t120/communication/h/input_pdus.h"

// What the controller found out about the keys while it handled a message.
struct SsKeyStateInfo {
    // Key-ups of modifiers that were let go unseen. They are numbered before the message's own event, so
    // send them first, in this order.
    std::vector<CSsCoreKeyEventPDUSignal> aReleases;
};

// Turns the messages of a viewer's window into key and mouse events for the sharer.
//
// Every operation may be called from any thread. Events must leave in the order in which they were built,
// and a returned message is used again for the next event: so lock the controller from building to sending.
//
//     const std::lock_guard lock(controller);
class CSsController {
public:
    virtual ~CSsController() = default;

    // Sets `*ppPdu` to the controller's own message, or leaves it alone for a message that is no input.
    // SS_ERR_NOCHANGE for a move to the point of the last move.
    virtual SsErrorCode HandleRcUserInputMsg(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                             CSsSessionSignal** ppPdu, SsKeyStateInfo* pKeyState) = 0;
    // These two fill in the event, but for its sequence number.
    virtual SsErrorCode HandleControlWndMsg_Mouse(UINT uMsg, WPARAM wParam, LPARAM lParam,
                                                  SsMouseEvent& stEvent) = 0;
    virtual SsErrorCode HandleKeyMsg(UINT uMsg, WPARAM wParam, LPARAM lParam, SsKeyEvent& stEvent) = 0;
    // Whether the control window's process has the keyboard; true without a control window.
    virtual bool IsControlWndForeground() { return true; }
    virtual SsErrorCode SetControlWnd(HWND /*hWnd*/) { return VC_OK; }
    virtual SsErrorCode ClearControlWnd() { return VC_OK; }
    // When the modifier is recorded as down, puts its key-up into the message and returns true.
    virtual bool ReleaseKey(std::uint8_t /*ucVirtualKey*/, bool /*bExtended*/,
                            CSsCoreKeyEventPDUSignal& /*pdu*/) {
        return false;
    }
    // The same, but the caller builds the key-up: a message repeats the events before it, so a key-up that
    // must follow another event cannot be built first.
    virtual bool ForgetKeyDown(std::uint8_t /*ucVirtualKey*/, bool /*bExtended*/) { return false; }

    SsErrorCode Init();
    void Uninit();

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

    // The sharer that granted control.
    void SetDestNode(std::uint32_t dwNodeID);
    // View pixels for each pixel of the sharer's picture.
    SsErrorCode SetScale(double dScale);

    // From now on each message repeats the latest events.
    void SetRedundancy();
    bool IsRedundant();
    // For the start and the end of control: no earlier event is repeated, and redundancy is off.
    void ResetHistories();

    // Each adds one event, and sets how the message travels.
    void BuildMousePdu(CSsCoreMouseEventPDUSignal& pdu, const SsMouseEvent& stEvent);
    void BuildKeyPdu(CSsCoreKeyEventPDUSignal& pdu, std::uint32_t dwAction, std::uint8_t ucVirtualKey);

protected:
    // Ctrl and Alt have one virtual key for both sides: the right one is the extended form.
    struct KeyDown {
        bool bPlain = false;
        bool bExtended = false;

        bool& Form(bool bExtendedForm) { return bExtendedForm ? bExtended : bPlain; }
    };

    std::uint16_t ToPicture(int iViewCoordinate) const;

    std::recursive_mutex m_mutex;  // guards everything below, and the members of derived classes
    std::optional<POINT> m_lastMove;
    std::array<KeyDown, 256> m_aKeyDown{};  // by virtual key; only the modifiers are recorded
    std::uint32_t m_dwDestNodeID = 0;
    std::optional<CSsCoreKeyEventPDUSignal> m_keyPdu;  // both from Init to Uninit
    std::optional<CSsCoreMouseEventPDUSignal> m_mousePdu;

private:
    double m_dScale = 1.0;
    SsInputHistory<SsMouseEvent> m_mouseHistory;
    SsInputHistory<SsKeyEvent> m_keyHistory;
};
