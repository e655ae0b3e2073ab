#pragma once

#include "platform/win32/com.h"
#include "platform/win32/types.h"

// The graphics adapters that the kernel knows, the default one first. The caller releases each object once.

inline constexpr HRESULT DXGI_ERROR_NOT_FOUND = static_cast<HRESULT>(0x887A0002);

struct DXGI_ADAPTER_DESC {
    WCHAR Description[128] = {};  // names the maker
};

class IDXGIAdapter {
public:
    virtual HRESULT GetDesc(DXGI_ADAPTER_DESC* description) = 0;
    virtual void Release() = 0;

protected:
    ~IDXGIAdapter() = default;
};

class IDXGIFactory {
public:
    virtual HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;
    virtual void Release() = 0;

protected:
    ~IDXGIFactory() = default;
};

HRESULT CreateDXGIFactory(IDXGIFactory** factory);
