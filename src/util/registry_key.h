#pragma once

#include <optional>
#include <string>

#include "platform/win32/registry.h"

// A registry key, open for reading while the object lives.
class CSsRegistryKey {
public:
    CSsRegistryKey(HKEY hRoot, const char* szPath);
    CSsRegistryKey(const CSsRegistryKey&) = delete;
    CSsRegistryKey& operator=(const CSsRegistryKey&) = delete;
    ~CSsRegistryKey();

    // ERROR_SUCCESS when the key opened.
    DWORD GetError() const { return m_dwError; }
    std::optional<DWORD> ReadNumber(const char* szName) const;
    std::optional<std::string> ReadText(const char* szName) const;

private:
    HKEY m_hKey{};
    DWORD m_dwError;
};
