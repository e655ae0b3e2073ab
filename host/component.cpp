/*
 * Loads the library, looks up its functions by name and ties the component's life to an object.
 * The first LibrarySymbol call loads the library, and later ones reuse the handle. The constructor
 * registers the sink before it initialises the component; the destructor uninitialises it before
 * destroying it.
 */
#include "host/component.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "platform/win32/metrics.h"

namespace host {
namespace {

// From the lib folder beside this program's own. It stays loaded.
void* LoadLibrary() {
    const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // RTLD_NOW makes an unresolved function fail here, with a message, rather than at its first
    // call.
    void* library = dlopen((programs / "../lib/libvok_vezo_screenshareex.so").c_str(), RTLD_NOW);
    if (!library) throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
    return library;
}

}  // namespace

void Check(SsErrorCode result, const std::string& action) {
    if (result != VC_OK)
        throw std::runtime_error("cannot " + action + " (code " + std::to_string(result) + ")");
}

void* LibrarySymbol(const char* name) {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static void* const library = LoadLibrary();
    void* symbol = dlsym(library, name);
    if (!symbol) throw std::runtime_error(std::string("the library has no ") + name);
    return symbol;
}

Component::Component(IComponentASSink& sink, std::uint32_t user_id) {
    if (GetSystemMetrics(SM_CMONITORS) == 0)
        throw std::runtime_error("cannot open the display; is DISPLAY set?");

    component_ = static_cast<IComponentAS*>(LIBRARY_FUNCTION(CreateComponentSS)());
    if (!component_) throw std::bad_alloc();
    component_->RegSink(&sink);
    const SsComParam parameters{.dwMyUserId = user_id};
    component_->Initialize(&parameters);  // it refuses only a conference mode that does not exist
}

Component::~Component() {
    component_->UnInitialize();
    LIBRARY_FUNCTION(DestroyComponentSS)(component_);
}

}  // namespace host
