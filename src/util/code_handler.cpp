#include "util/code_handler.h"

#include "platform/win32/text.h"

namespace {

std::u16string Widen(UINT uCodePage, std::string_view text) {
    const int iLength = static_cast<int>(text.size());
    std::u16string wide(MultiByteToWideChar(uCodePage, 0, text.data(), iLength, nullptr, 0), 0);
    MultiByteToWideChar(uCodePage, 0, text.data(), iLength, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string ToUtf8(std::u16string_view text) {
    const int iLength = static_cast<int>(text.size());
    std::string narrow(WideCharToMultiByte(CP_UTF8, 0, text.data(), iLength, nullptr, 0, nullptr, nullptr),
                       0);
    WideCharToMultiByte(CP_UTF8, 0, text.data(), iLength, narrow.data(), static_cast<int>(narrow.size()),
                        nullptr, nullptr);
    return narrow;
}

}  // namespace

CCodeHandler::CCodeHandler(const char* szText, std::size_t nLength, Encoding eEncoding)
    : m_eEncoding(eEncoding) {
    if (szText) m_narrow = {szText, nLength};
}

CCodeHandler::CCodeHandler(const char16_t* szText, std::size_t nLength) : m_eEncoding(ENCODING_UTF16) {
    if (szText) m_wide = {szText, nLength};
}

const char* CCodeHandler::GetUtf8() {
    if (m_eEncoding == ENCODING_UTF8) return m_narrow.data();
    if (!m_utf8) m_utf8 = ToUtf8(m_eEncoding == ENCODING_UTF16 ? m_wide : GetUnicode());
    return m_utf8->c_str();
}

const char16_t* CCodeHandler::GetUnicode() {
    if (m_eEncoding == ENCODING_UTF16) return m_wide.data();
    if (!m_unicode) m_unicode = Widen(m_eEncoding == ENCODING_UTF8 ? CP_UTF8 : CP_ACP, m_narrow);
    return m_unicode->c_str();
}
