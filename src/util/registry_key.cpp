#include "util/registry_key.h"

#include "platform/win32/last_error.h"

CSsRegistryKey::CSsRegistryKey(HKEY hRoot, const char* szPath)
    : m_dwError(RegOpenKeyExA(hRoot, szPath, 0, KEY_READ, &m_hKey)) {}

CSsRegistryKey::~CSsRegistryKey() {
    if (m_dwError == ERROR_SUCCESS) RegCloseKey(m_hKey);
}

std::optional<DWORD> CSsRegistryKey::ReadNumber(const char* szName) const {
    DWORD dwValue = 0;
    DWORD dwBytes = sizeof dwValue;
    if (RegQueryValueExA(m_hKey, szName, nullptr, nullptr, reinterpret_cast<BYTE*>(&dwValue), &dwBytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return dwValue;
}

std::optional<std::string> CSsRegistryKey::ReadText(const char* szName) const {
    DWORD dwBytes = 0;
    if (RegQueryValueExA(m_hKey, szName, nullptr, nullptr, nullptr, &dwBytes) != ERROR_SUCCESS)
        return std::nullopt;
    std::string text(dwBytes, '\0');
    if (RegQueryValueExA(m_hKey, szName, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &dwBytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return text.c_str();
}
