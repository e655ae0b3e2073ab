#pragma once

#include <string>

#include "screenshare/component.h"

namespace host {

// Throws "cannot <action>" unless the result is VC_OK.
void Check(SsErrorCode result, const std::string& action);

// A function of the library, which is loaded on first use, or of a layer that it links. Throws without it.
void* LibrarySymbol(const char* name);
#define LIBRARY_FUNCTION(name) reinterpret_cast<decltype(&(name))>(host::LibrarySymbol(#name))

// The process's one component, initialised. It needs a display, and the sink must outlive it.
class Component {
public:
    Component(IComponentASSink& sink, std::uint32_t user_id);
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component();

    IComponentAS* operator->() const { return component_; }

    template <class Value>
    Value Get(SsPropId id) const {
        Value value{};
        Check(component_->SH_GetProp(id, &value, sizeof value), "read a property");
        return value;
    }

    template <class Value>
    void Set(SsPropId id, const Value& value) const {
        Check(component_->SH_SetProp(id, &value, sizeof value), "set a property");
    }

private:
    IComponentAS* component_ = nullptr;
};

}  // namespace host
