#pragma once

#include <utility>

// Runs an action when the scope ends, unless it was dismissed. A sequence that undoes itself on failure
// declares one after each step and dismisses them all at its end.
template <class Action>
class [[nodiscard]] MC_Scope_Exit {
public:
    explicit MC_Scope_Exit(Action action) : action_(std::move(action)) {}
    MC_Scope_Exit(const MC_Scope_Exit&) = delete;
    MC_Scope_Exit& operator=(const MC_Scope_Exit&) = delete;
    ~MC_Scope_Exit() {
        if (armed_) action_();
    }

    void dismiss() { armed_ = false; }

private:
    Action action_;
    bool armed_ = true;
};
