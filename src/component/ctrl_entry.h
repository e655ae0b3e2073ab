#pragma once

#include <functional>
#include <new>

#include "component/ctrl.h"
#include "roles/role.h"

// How calls get into the component. For the files of CSsCtrl only.

// A call without a result counts as having succeeded.
template <class Call, class... Args>
SsErrorCode SsInvoke(Call call, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<Call, Args...>>) {
        std::invoke(call, std::forward<Args>(args)...);
        return VC_OK;
    } else {
        return std::invoke(call, std::forward<Args>(args)...);
    }
}

// Call it inside a catch block.
SsErrorCode SsResultOfException() noexcept;

template <class Call>
SsErrorCode CSsCtrl::Contain(Call call) noexcept {
    try {
        return SsInvoke(call);
    } catch (...) {
        return SsResultOfException();
    }
}

template <class Call>
SsErrorCode CSsCtrl::Enter(Call call) noexcept {
    const std::lock_guard lock(m_mutex);
    return Contain(call);
}

template <class Target, class Operation, class... Args>
SsErrorCode CSsCtrl::Forward(const char* szName, SsErrorCode absent, const Target& pTarget,
                             Operation operation, Args... args) noexcept {
    return Enter([&] {
        SS_INFO("==> CSsCtrl::" << szName << "... ");
        const SsErrorCode ret = pTarget != nullptr ? SsInvoke(operation, *pTarget, args...) : absent;
        SS_INFO("<== CSsCtrl::" << szName << "... ret:" << ret);
        return ret;
    });
}

template <class Operation, class... Args>
SsErrorCode CSsCtrl::ToRole(const char* szName, Operation operation, Args... args) noexcept {
    return Forward(szName, SS_ERR_INVALIDSTATE, m_pRole, operation, args...);
}
