#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/win32/types.h"
#include "platform/x11/connection.h"

// Private to the layer.
namespace win32 {

inline constexpr std::size_t kKeycodeCount = 256;
inline constexpr std::uint16_t kNumLockMask = XCB_MOD_MASK_2;

using KeysDown = std::bitset<kKeycodeCount>;  // by X keycode

// A key as the window messages name it.
struct Key {
    BYTE code = 0;  // 0 when the key has no virtual key
    bool extended = false;
};

// How to press a virtual key.
struct Keystroke {
    xcb_keycode_t keycode = 0;
    std::optional<bool> num_lock;  // the state that a keypad key needs in order to mean this
};

// The virtual keys of the server's keyboard layout at one moment. Keys are known by the symbol that they
// carry; the typing keys that carry none of a US keyboard's share out the virtual keys that are left, so
// that between two equal layouts every one of them arrives as itself.
class Keymap {
public:
    explicit Keymap(const x11::Connection& display);

    Key KeyOf(xcb_keycode_t keycode, bool num_lock) const;
    std::optional<Keystroke> Find(Key key) const;
    bool IsDown(int virtual_key, const KeysDown& down) const;

private:
    struct Meaning {
        Key key;                 // Shift, Ctrl and Alt with their side
        BYTE with_num_lock = 0;  // of a keypad key with two meanings
        bool is_alias = false;   // chosen only when no other key has the same meaning
    };

    static Meaning MeaningOf(xcb_keysym_t plain, xcb_keysym_t shifted);
    void ShareOutTypingKeys();
    bool IsTaken(BYTE virtual_key) const;

    std::array<Meaning, kKeycodeCount> keys_{};  // by keycode
};

// Unpacks the bit vector of the X protocol, which starts at `first_keycode`.
KeysDown UnpackKeys(const std::uint8_t* bits, std::size_t first_keycode);

}  // namespace win32
