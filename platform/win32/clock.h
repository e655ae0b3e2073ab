#pragma once

#include "platform/win32/types.h"

// Milliseconds on a steady clock. They wrap at 2^32, so compare differences only.
DWORD timeGetTime();
DWORD GetTickCount();

void Sleep(DWORD milliseconds);

namespace win32 {

// Where the two clock calls get their time; null is the machine's steady clock.
using ClockSource = DWORD (*)();
void SetClockSource(ClockSource source);

}  // namespace win32
