#pragma once

#include <optional>
#include <string>
#include <string_view>

// Gives one text in the encoding that a call needs. The text is borrowed and must be zero-terminated;
// what the getters return lives as long as both the text and the object.
class CCodeHandler {
public:
    enum Encoding { ENCODING_ANSI = 1, ENCODING_UTF8 = 2, ENCODING_UTF16 = 3 };

    CCodeHandler(const char* szText, std::size_t nLength, Encoding eEncoding);
    CCodeHandler(const char16_t* szText, std::size_t nLength);
    virtual ~CCodeHandler() = default;

    const char* GetUtf8();
    const char16_t* GetUnicode();

private:
    Encoding m_eEncoding;
    std::string_view m_narrow = "";
    std::u16string_view m_wide = u"";
    std::optional<std::string> m_utf8;
    std::optional<std::u16string> m_unicode;
};
