#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// A growable, zero-terminated UTF-8 text. Integers of every width (8 bits too), enumerations and bool
// are appended as decimal numbers, pointers in hexadecimal.
class MC_Text_Stream {
public:
    // Starts with room for `capacity` characters and grows by at least `growth`.
    MC_Text_Stream(std::size_t capacity, std::size_t growth);
    ~MC_Text_Stream();

    // Cuts the text to its first `length` characters.
    void reset(std::size_t length);
    const char* c_str() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }

    MC_Text_Stream& operator<<(std::string_view text);
    MC_Text_Stream& operator<<(std::u16string_view text);
    MC_Text_Stream& operator<<(const char* text);
    MC_Text_Stream& operator<<(const char16_t* text);
    MC_Text_Stream& operator<<(char character);
    MC_Text_Stream& operator<<(double value);
    MC_Text_Stream& operator<<(const void* pointer);

    template <std::integral Integer>
    MC_Text_Stream& operator<<(Integer value) {
        if constexpr (std::is_signed_v<Integer>) {
            return append_signed(value);
        } else {
            return append_unsigned(value);
        }
    }
    template <class Enum, std::enable_if_t<std::is_enum_v<Enum>, bool> = true>
    MC_Text_Stream& operator<<(Enum value) {
        return *this << static_cast<std::underlying_type_t<Enum>>(value);
    }
    template <class T>
    MC_Text_Stream& operator<<(const std::atomic<T>& value) {
        return *this << value.load();
    }
    template <class T, class Deleter>
    MC_Text_Stream& operator<<(const std::unique_ptr<T, Deleter>& pointer) {
        return *this << static_cast<const void*>(pointer.get());
    }
    template <class T>
    MC_Text_Stream& operator<<(const std::shared_ptr<T>& pointer) {
        return *this << static_cast<const void*>(pointer.get());
    }

private:
    MC_Text_Stream& append_signed(std::int64_t value);
    MC_Text_Stream& append_unsigned(std::uint64_t value);

    std::string text_;
    std::size_t growth_;
};
