#pragma once

#include "platform/conference/session.h"
#include "platform/conference/transport/frame.h"

namespace conference {

// Makes the session callback that the frame stands for. False when it is malformed or not for a session.
bool Deliver(const Frame& frame, MC_Session& session);

}  // namespace conference
