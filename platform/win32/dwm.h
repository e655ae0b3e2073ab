#pragma once

#include "platform/win32/com.h"
#include "platform/win32/types.h"

// Whether a compositing manager runs on the display. Without a display it fails and leaves `enabled` alone.
HRESULT DwmIsCompositionEnabled(BOOL* enabled);

inline constexpr UINT DWM_EC_DISABLECOMPOSITION = 0;

// Under X, no program can switch the compositing manager off.
inline HRESULT DwmEnableComposition(UINT /*action*/) {
    return E_NOTIMPL;
}
