#include "platform/win32/keymap.h"

#include <X11/keysym.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/win32/virtual_keys.h"

namespace win32 {
namespace {

constexpr bool kExtended = true;

struct NamedKey {
    xcb_keysym_t keysym;
    Key key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, {VK_BACK}},     {XK_Tab, {VK_TAB}},            {XK_Return, {VK_RETURN}},
    {XK_Escape, {VK_ESCAPE}},      {XK_space, {VK_SPACE}},        {XK_Pause, {VK_PAUSE}},
    {XK_Caps_Lock, {VK_CAPITAL}},  {XK_Scroll_Lock, {VK_SCROLL}}, {XK_Num_Lock, {VK_NUMLOCK, kExtended}},

    {XK_semicolon, {VK_OEM_1}},    {XK_equal, {VK_OEM_PLUS}},     {XK_comma, {VK_OEM_COMMA}},
    {XK_minus, {VK_OEM_MINUS}},    {XK_period, {VK_OEM_PERIOD}},  {XK_slash, {VK_OEM_2}},
    {XK_grave, {VK_OEM_3}},        {XK_bracketleft, {VK_OEM_4}},  {XK_backslash, {VK_OEM_5}},
    {XK_bracketright, {VK_OEM_6}}, {XK_apostrophe, {VK_OEM_7}},   {XK_less, {VK_OEM_102}},

    {XK_Insert, {VK_INSERT, kExtended}},  {XK_Delete, {VK_DELETE, kExtended}},
    {XK_Home, {VK_HOME, kExtended}},      {XK_End, {VK_END, kExtended}},
    {XK_Prior, {VK_PRIOR, kExtended}},    {XK_Next, {VK_NEXT, kExtended}},
    {XK_Left, {VK_LEFT, kExtended}},      {XK_Right, {VK_RIGHT, kExtended}},
    {XK_Up, {VK_UP, kExtended}},          {XK_Down, {VK_DOWN, kExtended}},
    {XK_Print, {VK_SNAPSHOT, kExtended}}, {XK_Menu, {VK_APPS, kExtended}},

    {XK_KP_Multiply, {VK_MULTIPLY}}, {XK_KP_Add, {VK_ADD}}, {XK_KP_Subtract, {VK_SUBTRACT}},
    {XK_KP_Divide, {VK_DIVIDE, kExtended}}, {XK_KP_Enter, {VK_RETURN, kExtended}},

    {XK_Shift_L, {VK_LSHIFT}},          {XK_Shift_R, {VK_RSHIFT}},
    {XK_Control_L, {VK_LCONTROL}},      {XK_Control_R, {VK_RCONTROL, kExtended}},
    {XK_Alt_L, {VK_LMENU}},             {XK_Alt_R, {VK_RMENU, kExtended}},
    {XK_Super_L, {VK_LWIN, kExtended}}, {XK_Super_R, {VK_RWIN, kExtended}},
};

// The keypad's two-meaning keys, each at the place of its digit.
constexpr NamedKey kKeypadDigits[] = {
    {XK_KP_Insert, {VK_INSERT}}, {XK_KP_End, {VK_END}},     {XK_KP_Down, {VK_DOWN}},   {XK_KP_Next, {VK_NEXT}},
    {XK_KP_Left, {VK_LEFT}},     {XK_KP_Begin, {VK_CLEAR}}, {XK_KP_Right, {VK_RIGHT}}, {XK_KP_Home, {VK_HOME}},
    {XK_KP_Up, {VK_UP}},         {XK_KP_Prior, {VK_PRIOR}},
};
// clang-format on

// The typing keys, by the keycode that starts each run and the symbols of a US keyboard.
struct TypingRun {
    xcb_keycode_t first;
    std::string_view symbols;
};
constexpr TypingRun kTypingRuns[] = {
    {10, "1234567890-="}, {24, "qwertyuiop[]"}, {38, "asdfghjkl;'`"}, {51, "\\zxcvbnm,./"}, {94, "<"}};

struct SidedKey {
    BYTE either;
    BYTE left;
    BYTE right;
};
constexpr SidedKey kSidedKeys[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}, {VK_MENU, VK_LMENU, VK_RMENU}};

BYTE WithoutSide(BYTE code) {
    for (const SidedKey& sided : kSidedKeys) {
        if (code == sided.left || code == sided.right) return sided.either;
    }
    return code;
}

BYTE WithSide(Key key) {
    for (const SidedKey& sided : kSidedKeys) {
        if (key.code == sided.either) return key.extended ? sided.right : sided.left;
    }
    return key.code;
}

bool Within(xcb_keysym_t keysym, xcb_keysym_t first, xcb_keysym_t last) {
    return keysym >= first && keysym <= last;
}

}  // namespace

Keymap::Keymap(const x11::Connection& display) {
    const xcb_setup_t* setup = xcb_get_setup(display.get());
    if (!setup) return;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto mapping = display.Await(xcb_get_keyboard_mapping_reply,
                                       xcb_get_keyboard_mapping(display.get(), setup->min_keycode, count));
    if (!mapping || mapping->keysyms_per_keycode == 0) return;

    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int columns = mapping->keysyms_per_keycode;
    for (int i = 0; i < count; ++i, keysyms += columns) {
        keys_[setup->min_keycode + i] = MeaningOf(keysyms[0], keysyms[columns > 1 ? 1 : 0]);
    }
    ShareOutTypingKeys();
}

Keymap::Meaning Keymap::MeaningOf(xcb_keysym_t plain, xcb_keysym_t shifted) {
    if (Within(plain, XK_a, XK_z)) return {{static_cast<BYTE>('A' + plain - XK_a)}};
    if (Within(plain, XK_0, XK_9)) return {{static_cast<BYTE>(plain)}};
    if (Within(shifted, XK_0, XK_9)) return {{static_cast<BYTE>(shifted)}};  // as on a French keyboard
    if (Within(plain, XK_F1, XK_F24)) return {{static_cast<BYTE>(VK_F1 + plain - XK_F1)}};
    if (plain == XK_ISO_Level3_Shift) return {.key = {VK_RMENU, kExtended}, .is_alias = true};
    if (plain == XK_KP_Delete) return {{VK_DELETE}, VK_DECIMAL};
    for (std::size_t digit = 0; digit < std::size(kKeypadDigits); ++digit) {
        const NamedKey& named = kKeypadDigits[digit];
        if (named.keysym == plain) return {named.key, static_cast<BYTE>(VK_NUMPAD0 + digit)};
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.keysym == plain) return {named.key};
    }
    return {};
}

// A key gets the virtual key of its place when that is free, and otherwise the next free one.
void Keymap::ShareOutTypingKeys() {
    std::vector<Key*> waiting;
    std::vector<BYTE> free;
    for (const TypingRun& run : kTypingRuns) {
        for (std::size_t i = 0; i < run.symbols.size(); ++i) {
            Key& key = keys_[run.first + i].key;
            const BYTE of_place = MeaningOf(run.symbols[i], XCB_NO_SYMBOL).key.code;
            if (!key.code && !IsTaken(of_place)) key.code = of_place;
            if (!key.code) waiting.push_back(&key);
            if (!IsTaken(of_place)) free.push_back(of_place);
        }
    }
    for (std::size_t i = 0; i < std::min(waiting.size(), free.size()); ++i) {
        waiting[i]->code = free[i];
    }
}

bool Keymap::IsTaken(BYTE virtual_key) const {
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const Meaning& m) { return m.key.code == virtual_key; });
}

Key Keymap::KeyOf(xcb_keycode_t keycode, bool num_lock) const {
    const Meaning& meaning = keys_[keycode];
    if (num_lock && meaning.with_num_lock) return {meaning.with_num_lock};
    return {WithoutSide(meaning.key.code), meaning.key.extended};
}

// Senders are loose about the extended flag, so it only decides between keys of the same code.
std::optional<Keystroke> Keymap::Find(Key key) const {
    const BYTE code = WithSide(key);
    if (!code) return std::nullopt;

    std::optional<Keystroke> best;
    int best_fit = -1;
    for (std::size_t keycode = 0; keycode < keys_.size(); ++keycode) {
        const Meaning& meaning = keys_[keycode];
        if (meaning.key.code != code && meaning.with_num_lock != code) continue;
        const int fit = 2 * (meaning.key.extended == key.extended) + !meaning.is_alias;
        if (fit <= best_fit) continue;
        best_fit = fit;
        best = Keystroke{static_cast<xcb_keycode_t>(keycode)};
        if (meaning.with_num_lock) best->num_lock = meaning.with_num_lock == code;
    }
    return best;
}

bool Keymap::IsDown(int virtual_key, const KeysDown& down) const {
    for (std::size_t keycode = 0; virtual_key != 0 && keycode < keys_.size(); ++keycode) {
        const Meaning& meaning = keys_[keycode];
        if (down[keycode] && (meaning.key.code == virtual_key || meaning.with_num_lock == virtual_key ||
                              WithoutSide(meaning.key.code) == virtual_key)) {
            return true;
        }
    }
    return false;
}

KeysDown UnpackKeys(const std::uint8_t* bits, std::size_t first_keycode) {
    KeysDown down;
    for (std::size_t i = 0; first_keycode + i < down.size(); ++i) {
        down[first_keycode + i] = bits[i / 8] >> (i % 8) & 1;
    }
    return down;
}

}  // namespace win32
