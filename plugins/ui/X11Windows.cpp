/*
 * Reads the X11 window tree through the xcb connection Qt already holds. ReadX11WindowTree starts
 * at the first screen's root, and ReadChildren walks down level by level, keeping only viewable
 * windows that can be drawn, with rectangles in root coordinates. X11WindowRect asks about one
 * window the same way. Fetch frees each error, so windows that vanish during the walk are simply
 * skipped.
 */
#include "X11Windows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tavrin {

namespace {

// Guards against hostile or runaway trees.
constexpr int kMaxDepth = 32;
// Counts only the windows kept in the tree, across every level of one walk.
constexpr size_t kMaxWindows = 20000;

xcb_connection_t* Connection() {
    auto* app = qGuiApp;
    if (app == nullptr) return nullptr;
    // Null on any platform other than xcb, which is how X11WindowsAvailable tells an X11 session
    // apart.
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

// A reply, or null; an error (a window that went away) is dropped here
// rather than reaching the program's event queue as a warning.
template <typename ReplyFn, typename Cookie>
auto Fetch(ReplyFn replyFn, xcb_connection_t* c, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    auto reply = Own(replyFn(c, cookie, &error));
    std::free(error);
    return reply;
}

xcb_window_t RootOf(xcb_connection_t* c) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Only the first screen's root is used; a setup with no screens yields XCB_NONE.
    return screens.rem > 0 ? screens.data->root : XCB_NONE;
}

struct PendingChild {
    xcb_window_t id;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
};

// The viewable children of window, in stacking order, with their subtrees.
// All requests for one level are sent before the first reply is read.
void ReadChildren(xcb_connection_t* c, xcb_window_t root, ScreenWindow& window, int depth, size_t& count) {
    if (depth >= kMaxDepth) return;
    auto tree = Fetch(xcb_query_tree_reply, c, xcb_query_tree(c, window.Id));
    if (!tree) return;
    const xcb_window_t* ids = xcb_query_tree_children(tree.get());
    const int n = xcb_query_tree_children_length(tree.get());
    std::vector<PendingChild> pending;
    // The cap counts the windows already kept plus those about to be asked for, so one wide level
    // cannot push the total past kMaxWindows.
    for (int i = 0; i < n && count + pending.size() < kMaxWindows; ++i)
        pending.push_back({ids[i], xcb_get_window_attributes(c, ids[i]), xcb_get_geometry(c, ids[i]),
                           xcb_translate_coordinates(c, ids[i], root, 0, 0)});
    for (const PendingChild& p : pending) {
        auto attributes = Fetch(xcb_get_window_attributes_reply, c, p.attributes);
        auto geometry = Fetch(xcb_get_geometry_reply, c, p.geometry);
        auto position = Fetch(xcb_translate_coordinates_reply, c, p.position);
        if (!attributes || !geometry || !position) continue;  // gone meanwhile
        // Windows that are unmapped, or that sit under an unmapped ancestor, are not viewable;
        // input-only windows have no pixels to capture.
        if (attributes->map_state != XCB_MAP_STATE_VIEWABLE || attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)
            continue;
        ScreenWindow child;
        child.Id = p.id;
        // translate_coordinates maps the child's (0, 0) into root coordinates and geometry gives
        // the size: an origin of (100, 50) with a size of 200 x 80 becomes Left 100, Top 50, Right
        // 300, Bottom 130.
        child.Rect = {position->dst_x, position->dst_y, position->dst_x + geometry->width,
                      position->dst_y + geometry->height};
        window.Children.push_back(std::move(child));
        ++count;
    }
    // Subtrees are read only after the whole level is in, so the requests for each level travel
    // together; depth stops kMaxDepth levels below the root.
    for (ScreenWindow& child : window.Children) ReadChildren(c, root, child, depth + 1, count);
}

}  // namespace

bool X11WindowsAvailable() { return Connection() != nullptr; }

std::optional<ScreenWindow> ReadX11WindowTree() {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return std::nullopt;
    const xcb_window_t root = RootOf(c);
    if (root == XCB_NONE) return std::nullopt;
    auto geometry = Fetch(xcb_get_geometry_reply, c, xcb_get_geometry(c, root));
    if (!geometry) return std::nullopt;
    ScreenWindow tree;
    tree.Id = root;
    // The root starts at the origin, so only its size is asked for.
    tree.Rect = {0, 0, geometry->width, geometry->height};
    size_t count = 0;
    ReadChildren(c, root, tree, 0, count);
    return tree;
}

std::optional<CaptureRect> X11WindowRect(WindowId window) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) return std::nullopt;
    const xcb_window_t root = RootOf(c);
    // Both requests go out before either reply is awaited, which costs one round trip instead of
    // two.
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto positionCookie = xcb_translate_coordinates(c, window, root, 0, 0);
    auto geometry = Fetch(xcb_get_geometry_reply, c, geometryCookie);
    auto position = Fetch(xcb_translate_coordinates_reply, c, positionCookie);
    if (!geometry || !position) return std::nullopt;
    return CaptureRect{position->dst_x, position->dst_y, position->dst_x + geometry->width,
                       position->dst_y + geometry->height};
}

}  // namespace tavrin
