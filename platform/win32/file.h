#pragma once

#include <cstdio>

#include "platform/win32/types.h"

// $TMPDIR or /tmp, with a closing slash. Returns its length, 0 when it does not fit.
DWORD GetTempPathW(DWORD capacity, WCHAR* path);

// Creates a new, empty file that only its owner can open, and writes its name into `name` (MAX_PATH units).
// `unique` must be 0. Returns 0 on failure.
UINT GetTempFileNameW(const WCHAR* directory, const WCHAR* prefix, UINT unique, WCHAR* name);

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
int _wremove(const WCHAR* path);
