/*
 * Serves adapter descriptions from the machine's list of graphics makers. The factory copies that
 * list when it is made and creates a new adapter for each valid index, and the adapter writes its
 * maker's name out as wide characters.
 */
#include "platform/win32/dxgi.h"

#include <iterator>

#include "platform/util/object.h"
#include "platform/win32/machine.h"
#include "platform/win32/text.h"

namespace {

class Adapter final : public IDXGIAdapter, private MC_Object {
public:
    explicit Adapter(std::string maker) : maker_(std::move(maker)) {}

    HRESULT GetDesc(DXGI_ADAPTER_DESC* description) override {
        if (!description) return E_POINTER;
        return win32::CopyAsWide(maker_, description->Description, std::size(description->Description))
                   ? S_OK
                   : E_FAIL;
    }
    void Release() override { release_reference(); }

private:
    const std::string maker_;
};

class Factory final : public IDXGIFactory, private MC_Object {
public:
    HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) override {
        if (!adapter) return E_POINTER;
        // With two makers, 0 and 1 succeed and 2 ends the caller's enumeration, leaving `*adapter`
        // as it was.
        if (index >= makers_.size()) return DXGI_ERROR_NOT_FOUND;
        *adapter = new Adapter(makers_[index]);
        return S_OK;
    }
    void Release() override { release_reference(); }

private:
    // Copied once, so an index names the same maker for as long as the factory lives.
    const std::vector<std::string> makers_ = win32::GetMachine().graphics_adapters;
};

}  // namespace

HRESULT CreateDXGIFactory(IDXGIFactory** factory) {
    if (!factory) return E_POINTER;
    *factory = new Factory;
    return S_OK;
}
