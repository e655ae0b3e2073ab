/*
 * Maps wide-character file calls onto POSIX and the C library: names become UTF-8 on the way in,
 * and those that are returned become wide again.
 */
#include "platform/win32/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/util/unicode.h"
#include "platform/win32/last_error.h"
#include "platform/win32/text.h"

DWORD GetTempPathW(DWORD capacity, WCHAR* path) {
    const char* named = std::getenv("TMPDIR");
    const std::filesystem::path directory = named && *named ? named : "/tmp";
    // Joining an empty name adds the closing slash: /tmp becomes /tmp/, while /tmp/ stays as it
    // is.
    return win32::CopyAsWide((directory / "").native(), path, capacity);
}

UINT GetTempFileNameW(const WCHAR* directory, const WCHAR* prefix, UINT unique, WCHAR* name) {
    if (!directory || !prefix || unique != 0) return win32::Fail(ERROR_INVALID_PARAMETER, 0);
    std::string path = std::filesystem::path(mc_to_utf8(directory)) / (mc_to_utf8(prefix) + "XXXXXX");
    // Replaces the six X's in place and creates the file in the same step, so two callers cannot
    // get the same name.
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return win32::Fail(ERROR_FILE_NOT_FOUND, 0);
    close(fd);

    const DWORD length = win32::CopyAsWide(path, name, MAX_PATH);
    // The caller would never learn the name, so the empty file must not stay behind.
    if (length == 0) unlink(path.c_str());
    return length;
}

std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
    if (!path || !mode) return nullptr;
    const std::string close_on_exec = mc_to_utf8(mode) + "e";
    return std::fopen(mc_to_utf8(path).c_str(), close_on_exec.c_str());
}

int _wremove(const WCHAR* path) {
    return path ? std::remove(mc_to_utf8(path).c_str()) : -1;
}
