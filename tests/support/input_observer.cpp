#include "tests/support/input_observer.h"

#include <xcb/render.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/x11/window.h"
#include "tests/support/wait.h"

namespace test {
namespace {

constexpr std::uint8_t kArgbDepth = 32;

xcb_render_pictformat_t ArgbFormat(const x11::Connection& display) {
    const auto formats =
        display.Await(xcb_render_query_pict_formats_reply, xcb_render_query_pict_formats(display.get()));
    for (auto it = xcb_render_query_pict_formats_formats_iterator(formats.get()); it.rem;
         xcb_render_pictforminfo_next(&it)) {
        const xcb_render_directformat_t& direct = it.data->direct;
        if (it.data->depth == kArgbDepth && direct.alpha_shift == 24 && direct.red_shift == 16)
            return it.data->id;
    }
    throw std::runtime_error("the display has no ARGB format");
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Input& input) {
    constexpr const char* kNames[] = {"key down", "key up", "button down", "button up", "move"};
    return stream << kNames[input.kind] << " 0x" << std::hex << input.code << std::dec << " at " << input.x
                  << ',' << input.y;
}

void TurnOffKeyRepeat(const x11::Connection& display) {
    const std::uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
    display.Check(xcb_change_keyboard_control_checked(display.get(), XCB_KB_AUTO_REPEAT_MODE, &off));
}

InputObserver::InputObserver(const std::string& display_name) : client_(display_name) {
    const x11::Connection& display = client_.display();
    TurnOffKeyRepeat(display);
    window_ = client_.CreateWindow(
        {.bounds = x11::BoundsOf(display, display.root()).value(), .override_redirect = true});
    const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                 XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                 XCB_EVENT_MASK_POINTER_MOTION;
    xcb_change_window_attributes(display.get(), window_, XCB_CW_EVENT_MASK, &events);
    xcb_set_input_focus(display.get(), XCB_INPUT_FOCUS_POINTER_ROOT, window_, XCB_CURRENT_TIME);
    display.Sync();
}

Inputs InputObserver::Take(std::size_t count) {
    (void)WaitUntil([&] {
        Collect();
        return inputs_.size() >= count;
    });
    return std::exchange(inputs_, {});
}

std::string InputObserver::Text() {
    Collect();
    return text_;
}

void InputObserver::Collect() {
    client_.display().Sync();
    while (const x11::Event event = client_.display().PollEvent()) {
        // Key, button and motion events have one layout.
        const auto& input = reinterpret_cast<const xcb_key_press_event_t&>(*event);
        const int type = x11::TypeOf(*event);
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) NoteKey(input, type == XCB_KEY_PRESS);
        if (type == XCB_BUTTON_PRESS) inputs_.push_back(ButtonDown(input.detail, input.root_x, input.root_y));
        if (type == XCB_BUTTON_RELEASE) inputs_.push_back(ButtonUp(input.detail, input.root_x, input.root_y));
        if (type == XCB_MOTION_NOTIFY) inputs_.push_back(Move(input.root_x, input.root_y));
    }
}

void InputObserver::NoteKey(const xcb_key_press_event_t& event, bool pressed) {
    const x11::Connection& display = client_.display();
    const auto mapping = display.Await(xcb_get_keyboard_mapping_reply,
                                       xcb_get_keyboard_mapping(display.get(), event.detail, 1));
    if (!mapping) return;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    inputs_.push_back(pressed ? KeyDown(symbols[0]) : KeyUp(symbols[0]));
    if (!pressed || (event.state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1))) return;

    if (symbols[1] >= XK_KP_0 && symbols[1] <= XK_KP_9) {
        if (event.state & XCB_MOD_MASK_2) text_ += static_cast<char>('0' + symbols[1] - XK_KP_0);
        return;
    }
    const xcb_keysym_t symbol = (event.state & XCB_MOD_MASK_SHIFT) && symbols[1] ? symbols[1] : symbols[0];
    if (symbol >= XK_space && symbol <= XK_asciitilde) text_ += static_cast<char>(symbol);
}

bool InputObserver::AnyKeyDown() const {
    const x11::Connection& display = client_.display();
    const auto state = display.Await(xcb_query_keymap_reply, xcb_query_keymap(display.get()));
    return state &&
           std::any_of(std::begin(state->keys), std::end(state->keys), [](auto bits) { return bits; });
}

bool InputObserver::AnyButtonDown() const {
    const x11::Connection& display = client_.display();
    const auto pointer = display.Await(xcb_query_pointer_reply, xcb_query_pointer(display.get(), window_));
    return pointer && (pointer->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3));
}

void InputObserver::SetCursor(int side, const std::vector<std::uint32_t>& argb, int hot_x, int hot_y,
                              const std::string& name) {
    const x11::Connection& display = client_.display();
    const auto c = display.get();
    const xcb_pixmap_t pixmap = display.NewId();
    xcb_create_pixmap(c, kArgbDepth, pixmap, window_, side, side);
    const xcb_gcontext_t gc = display.NewId();
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, side, side, 0, 0, 0, kArgbDepth,
                  argb.size() * sizeof(argb[0]), reinterpret_cast<const std::uint8_t*>(argb.data()));
    const xcb_render_picture_t picture = display.NewId();
    xcb_render_create_picture(c, picture, pixmap, ArgbFormat(display), 0, nullptr);
    const xcb_cursor_t cursor = display.NewId();
    xcb_render_create_cursor(c, cursor, picture, hot_x, hot_y);
    if (!name.empty()) {
        display.Await(xcb_xfixes_query_version_reply,
                      xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION));
        xcb_xfixes_set_cursor_name(c, cursor, name.size(), name.data());
    }
    if (!display.Check(xcb_change_window_attributes_checked(c, window_, XCB_CW_CURSOR, &cursor))) {
        throw std::runtime_error("the cursor could not be set");
    }
}

}  // namespace test
