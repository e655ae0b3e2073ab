#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The text of the process's latest failure, kept until an event-track record takes it. Any thread.

inline constexpr std::size_t SS_FAILURE_TEXT_CAPACITY = 260;
inline constexpr std::size_t SS_FAILURE_TEXT_GROWTH = 32;

// Replaces the text. SS_RECORD_FAILURE and SS_STEP_CALL (util/log.h) do this and log it too.
void SsSetFailureText(std::string_view text);

// Hands the text over and forgets it; nothing when no failure came since the last call.
std::optional<std::string> SsTakeFailureText();
