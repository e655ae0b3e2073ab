#include "media/capture/gpu_detect.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/util/scope_exit.h"
#include "platform/win32/dxgi.h"
#include "util/log.h"

namespace {

constexpr UINT kDefaultAdapter = 0;
constexpr UINT kDisplayAdapter = 1;

bool AdapterMentions(IDXGIFactory& factory, UINT uiIndex, std::initializer_list<std::u16string_view> words) {
    IDXGIAdapter* pAdapter = nullptr;
    if (FAILED(factory.EnumAdapters(uiIndex, &pAdapter))) return false;
    const MC_Scope_Exit release([&] { pAdapter->Release(); });

    DXGI_ADAPTER_DESC desc;
    if (FAILED(pAdapter->GetDesc(&desc))) return false;
    const std::u16string_view text = desc.Description;
    return std::any_of(words.begin(), words.end(), [&](auto word) { return text.find(word) != text.npos; });
}

}  // namespace

bool CSsGpuDetect::Detect() {
    if (const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(hr)) {
        return SS_FAIL(true, "CSsGpuDetect::Detect(). CoInitializeEx failed:" << hr);
    }
    IDXGIFactory* pFactory = nullptr;
    if (FAILED(CreateDXGIFactory(&pFactory))) return true;
    const MC_Scope_Exit release([&] { pFactory->Release(); });

    if (AdapterMentions(*pFactory, kDefaultAdapter, {u"NVIDIA", u"nvidia", u"Radeon", u"AMD"}) &&
        AdapterMentions(*pFactory, kDisplayAdapter, {u"Intel", u"intel"})) {
        SS_INFO("DefaultAdapter is Nvidia/AMD and DisplayAdapter is Intel, Mag will not work well!");
        return false;
    }
    return true;
}
