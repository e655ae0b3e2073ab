#pragma once

#include "platform/win32/types.h"

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);

constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

inline constexpr DWORD COINIT_APARTMENTTHREADED = 2;

// The objects of this layer work on any thread without preparation.
inline HRESULT CoInitializeEx(void* /*reserved*/, DWORD /*model*/) {
    return S_OK;
}
