#pragma once

#include "platform/win32/types.h"

// A read-only registry of two keys, answered from win32::Machine: the first processor's description, and
// the programs' compatibility layers. Names and text values are UTF-8. Calls return an ERROR_ code.

enum HKEY : DWORD { HKEY_CURRENT_USER = 0x80000001, HKEY_LOCAL_MACHINE = 0x80000002 };

inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

LONG RegOpenKeyExA(HKEY root, const char* path, DWORD options, DWORD access, HKEY* key);
// `*bytes` is the buffer's size on entry and the value's on return; null `data` asks for the size only.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* bytes);
LONG RegCloseKey(HKEY key);
