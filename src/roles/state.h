#pragma once

#include <mutex>
#include <string>

#include "screenshare/error_codes.h"
#include "t120/communication/h/share_state.h"

// A role's record of the share. Any thread.
class CSsState {
public:
    SsShareState GetShareState() const;

    // The only way to change the record's holder.
    SsErrorCode SetTokenHolder(std::uint32_t dwUserType, std::uint32_t dwID);
    SsErrorCode SetShareType(std::uint32_t eShareType);
    // Ending the share ends its annotation too.
    SsErrorCode SetMajorState(SsMajorState eMajorState);
    // An annotation needs a share.
    SsErrorCode SetSubState(SsSubState eSubState);
    // Takes everything but the holder.
    SsErrorCode SetState(const SsShareState* pState);

private:
    mutable std::mutex m_mutex;
    SsShareState m_stState;  // guarded by m_mutex
};

// For the trace: "MajorState:1, SubState:0, ShareType:0", and the whole record.
std::string StatesText(const SsShareState& state);
std::string RecordText(const SsShareState& state);
