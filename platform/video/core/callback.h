#pragma once

#include "platform/video/types.h"

namespace video {

// A caller's function with its user id. Calling one that is not set does nothing and yields zero.
template <class Function>
struct Callback {
    QOR_V_UserId user = 0;
    Function function = nullptr;

    template <class... Arguments>
    auto operator()(Arguments... arguments) const {
        using Result = decltype(function(user, arguments...));
        return function ? function(user, arguments...) : Result();
    }
};

}  // namespace video
