/*
 * Asks the X server who owns the selection that a compositing manager holds for screen 0:
 * composition counts as enabled when there is an owner.
 */
#include "platform/win32/dwm.h"

#include "platform/x11/connection.h"

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
    if (!enabled) return E_POINTER;
    const auto display = x11::Connection::Open();
    if (!display) return E_FAIL;
    const auto manager =
        display->Await(xcb_get_selection_owner_reply,
                       xcb_get_selection_owner(display->get(), display->Atom("_NET_WM_CM_S0")));
    if (!manager) return E_FAIL;
    *enabled = manager->owner != XCB_NONE;
    return S_OK;
}
