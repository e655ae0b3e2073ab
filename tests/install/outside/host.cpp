// Makes a component, calls it through its interface, and destroys it. Answers 0 when all went as the
// headers say.

#include <cstdio>

#include "screenshare/component.h"

#ifdef LIBRARY_FILE
#include <dlfcn.h>
#endif

namespace {

using CreateFunction = decltype(&CreateComponentSS);
using DestroyFunction = decltype(&DestroyComponentSS);

int Fail(const char* what) {
    (void)std::fprintf(stderr, "%s\n", what);
    return 1;
}

}  // namespace

int main() {
#ifdef LIBRARY_FILE
    void* library = dlopen(LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    if (!library) return Fail(dlerror());
    const auto create = reinterpret_cast<CreateFunction>(dlsym(library, "CreateComponentSS"));
    const auto destroy = reinterpret_cast<DestroyFunction>(dlsym(library, "DestroyComponentSS"));
    if (!create || !destroy) return Fail("the library lacks an export");
#else
    const CreateFunction create = &CreateComponentSS;
    const DestroyFunction destroy = &DestroyComponentSS;
#endif

    ICOM_Base* base = create();
    if (!base) return Fail("CreateComponentSS answered null");
    if (base->GetTypeCode() != SS_COMPONENT_TYPE_CODE) return Fail("the component has the wrong type code");
    auto* component = static_cast<IComponentAS*>(base);
    if (component->SH_Start() != SS_ERR_INVALIDSTATE)
        return Fail("SH_Start before Initialize did not refuse");
    destroy(base);
    return 0;
}
