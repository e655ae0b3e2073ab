#pragma once

#include "platform/win32/types.h"
#include "platform/win32/virtual_keys.h"

// The state of the keyboard, and injected input. From any thread; without a display nothing happens.

// Negative while the key is down. While the calling thread handles an input message (until it has
// dispatched it, or asks for the next), the answer is as of that message.
SHORT GetAsyncKeyState(int virtual_key);

inline constexpr UINT MAPVK_VK_TO_VSC = 0;  // the only mapping
// The key's scan code, or 0 when the keyboard has no such key.
UINT MapVirtualKeyA(UINT virtual_key, UINT mapping);

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
// The virtual key and the extended flag choose the key. X carries neither `scan_code` nor `extra_info`.
void keybd_event(BYTE virtual_key, BYTE scan_code, DWORD flags, ULONG_PTR extra_info);

inline constexpr DWORD MOUSEEVENTF_MOVE = 0x0001;
inline constexpr DWORD MOUSEEVENTF_LEFTDOWN = 0x0002;
inline constexpr DWORD MOUSEEVENTF_LEFTUP = 0x0004;
inline constexpr DWORD MOUSEEVENTF_RIGHTDOWN = 0x0008;
inline constexpr DWORD MOUSEEVENTF_RIGHTUP = 0x0010;
inline constexpr DWORD MOUSEEVENTF_MIDDLEDOWN = 0x0020;
inline constexpr DWORD MOUSEEVENTF_MIDDLEUP = 0x0040;
inline constexpr DWORD MOUSEEVENTF_WHEEL = 0x0800;
inline constexpr DWORD MOUSEEVENTF_ABSOLUTE = 0x8000;
// x and y count only with MOUSEEVENTF_MOVE. Absolute ones are screen coordinates in units of 1/65535 of
// the primary monitor's size, and exceed that range for the other monitors. `data` is the wheel's delta.
void mouse_event(DWORD flags, LONG x, LONG y, LONG data, ULONG_PTR extra_info);
