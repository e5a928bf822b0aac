#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/hooks.h"
#include "platform/top_level_window.h"
#include "text/unicode.h"

namespace platform {
namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

class Display {
  public:
    Display() : connection_(xcb_connect(nullptr, &screenNumber_)) {}
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Open() const { return xcb_connection_has_error(connection_) == 0; }
    xcb_connection_t* Connection() const { return connection_; }

    xcb_window_t Root() const {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber_ && screens.rem > 0; ++i) {
            xcb_screen_next(&screens);
        }
        return screens.data->root;
    }

    xcb_atom_t Atom(std::string_view name) const {
        const auto reply = Own(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The property's bytes; empty when it is missing or of another type.
    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        const auto reply = Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1 << 16),
            nullptr));
        if (!reply || reply->type != type) {
            return {};
        }
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(bytes, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

  private:
    int screenNumber_ = 0;
    xcb_connection_t* connection_;
};

// The windows a user sees as top-level: the clients a window manager lists,
// and the children of the root, which are the windows themselves where no
// window manager runs.
std::vector<xcb_window_t> TopLevelWindows(const Display& display) {
    const std::string listed =
        display.Property(display.Root(), display.Atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> windows(listed.size() / sizeof(xcb_window_t));
    // Without a window manager the list is empty, and memcpy takes no null pointer.
    if (!windows.empty()) {
        std::memcpy(windows.data(), listed.data(), windows.size() * sizeof(xcb_window_t));
    }
    xcb_connection_t* connection = display.Connection();
    const auto tree =
        Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, display.Root()), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), children,
                       children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

bool IsShown(const Display& display, xcb_window_t window) {
    xcb_connection_t* connection = display.Connection();
    const auto attributes = Own(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::string TitleOf(const Display& display, xcb_window_t window) {
    std::string title =
        display.Property(window, display.Atom("_NET_WM_NAME"), display.Atom("UTF8_STRING"));
    return title.empty() ? display.Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : title;
}

void Raise(const Display& display, xcb_window_t window) {
    xcb_connection_t* connection = display.Connection();
    // A window manager is asked to activate it, as a pager would, which it
    // honours where it might refuse a program's own request...
    xcb_client_message_event_t activate{};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = window;
    activate.type = display.Atom("_NET_ACTIVE_WINDOW");
    activate.data.data32[0] = 2;
    activate.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, display.Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&activate));
    // ...and without one, the window is raised and given the focus directly.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // Checked, so that everything has reached the server before the
    // connection goes; a window gone meanwhile only makes an error here.
    std::free(xcb_request_check(
        connection,
        xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME)));
}

bool RaiseX11WindowTitled(const std::u16string& title) {
    const Display display;
    if (!display.Open()) {
        return false;
    }
    const std::string wanted = text::Utf16ToUtf8(title);
    for (const xcb_window_t window : TopLevelWindows(display)) {
        if (IsShown(display, window) && TitleOf(display, window) == wanted) {
            Raise(display, window);
            return true;
        }
    }
    return false;
}

}  // namespace

bool RaiseWindowTitled(const std::u16string& title) {
    const auto& raise = InstalledHooks().raiseWindowTitled;
    return raise ? raise(title) : RaiseX11WindowTitled(title);
}

}  // namespace platform
