#pragma once

#include <optional>

#include "platform/win32/keymap.h"
#include "platform/win32/message.h"

// Private to the layer.
namespace win32 {

inline constexpr xcb_button_t kLeftButton = XCB_BUTTON_INDEX_1;
inline constexpr xcb_button_t kMiddleButton = XCB_BUTTON_INDEX_2;
inline constexpr xcb_button_t kRightButton = XCB_BUTTON_INDEX_3;
inline constexpr xcb_button_t kWheelUpButton = XCB_BUTTON_INDEX_4;
inline constexpr xcb_button_t kWheelDownButton = XCB_BUTTON_INDEX_5;

template <class Event>
const Event& As(const xcb_generic_event_t& event) {
    return reinterpret_cast<const Event&>(event);
}

// Turns the key and pointer events of one connection into messages. Give it every event, in order.
class InputTranslator {
public:
    explicit InputTranslator(const x11::Connection& display) : display_(display) {}

    std::optional<MSG> Translate(const xcb_generic_event_t& event);

    // As of the event that was translated last.
    bool IsKeyDown(int virtual_key) { return CurrentKeymap().IsDown(virtual_key, keys_down_); }

private:
    std::optional<MSG> OnKey(const xcb_key_press_event_t& event, bool pressed);
    std::optional<MSG> OnButton(const xcb_button_press_event_t& event, bool pressed);
    bool CompletesDoubleClick(const xcb_button_press_event_t& press);
    const Keymap& CurrentKeymap();

    const x11::Connection& display_;
    std::optional<Keymap> keymap_;  // read when first needed, and again after a change
    KeysDown keys_down_;
    std::optional<xcb_button_press_event_t> first_click_;
};

}  // namespace win32
