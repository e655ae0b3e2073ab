#pragma once

#include <array>
#include <cstdint>

namespace capture {

// Rows of a picture, from `first` on.
struct Rows {
    int first = 0;
    int count = 0;

    int end() const { return first + count; }
    bool empty() const { return count <= 0; }
    bool operator==(const Rows&) const = default;
};

Rows Unite(const Rows& a, const Rows& b);

// Numbers the pictures of a capture and remembers which rows the last few of them changed, so that a copy of
// an older picture can be brought up to date by those rows alone. A picture takes a new number only when it
// changes; numbers start at 1.
class PictureHistory {
public:
    explicit PictureHistory(int height) : height_(height) {}

    // The picture now differs from the last one in `rows`. Empty rows change nothing.
    void Change(const Rows& rows);

    std::uint32_t last() const { return last_; }

    // Where the last picture may differ from the one numbered `since`: everywhere when that number is 0, has
    // not been given, or lies too far back.
    Rows Since(std::uint32_t since) const;

private:
    static constexpr std::uint32_t kRemembered = 16;

    const int height_;
    std::uint32_t last_ = 0;
    std::array<Rows, kRemembered> changes_{};  // picture n's change at n % kRemembered
};

}  // namespace capture
