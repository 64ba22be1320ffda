/*
 * Holds the fixed table of Linux cursor-theme names, one entry per cursor role. Each entry gives
 * the main file name a theme holds and the aliases linked to it. The table is built once, on the
 * first call, and the same instance is handed to every caller after that. LinuxCursorNamesOf finds
 * a role's entry by position, so the entries must stay in the role enum's order.
 */
#include "LinuxCursorNames.h"

namespace tavrin {

// As a function-local static, the table is built once and lives to program exit, so references to
// it stay valid for every caller.
const std::vector<LinuxCursorNames>& AllLinuxCursorNames() {
    // Windows' pin and person cursors have no Linux counterpart; they keep
    // a file of their own so that nothing of the scheme is lost.
    static const std::vector<LinuxCursorNames> names{
        {CursorRole::Arrow, "default", {"left_ptr", "arrow", "top_left_arrow"}},
        {CursorRole::Help,
         "help",
         {"question_arrow", "whats_this", "left_ptr_help", "5c6cd98b3f3ebcb1f9c7f1c204630408",
          "d9ce0ab605698f320427677b458ad60b"}},
        {CursorRole::AppStarting,
         "progress",
         {"left_ptr_watch", "half-busy", "3ecb610c1bf2410f44200f48c40d3599", "08e8e1c95fe2fc01f976f1e063a24ccd",
          "00000000000000020006000e7e9ffc3f"}},
        {CursorRole::Wait, "wait", {"watch"}},
        {CursorRole::Crosshair, "crosshair", {"cross", "tcross", "cross_reverse", "diamond_cross"}},
        {CursorRole::IBeam, "text", {"xterm", "ibeam"}},
        {CursorRole::NWPen, "pencil", {}},
        {CursorRole::No,
         "not-allowed",
         {"circle", "crossed_circle", "forbidden", "no-drop", "dnd-no-drop", "03b6e0fcb3499374a867c041f52298f0"}},
        {CursorRole::SizeNS,
         "ns-resize",
         {"size_ver", "v_double_arrow", "sb_v_double_arrow", "double_arrow", "n-resize", "s-resize",
          "00008160000006810000408080010102", "2870a09082c103050810ffdffffe0204"}},
        {CursorRole::SizeWE,
         "ew-resize",
         {"size_hor", "h_double_arrow", "sb_h_double_arrow", "e-resize", "w-resize", "028006030e0e7ebffc7f7070c0600140",
          "14fef782d02440884392942c11205230"}},
        {CursorRole::SizeNWSE,
         "nwse-resize",
         {"size_fdiag", "bd_double_arrow", "nw-resize", "se-resize", "c7088f0f3e6c8088236ef8e1e3e70000"}},
        {CursorRole::SizeNESW,
         "nesw-resize",
         {"size_bdiag", "fd_double_arrow", "ne-resize", "sw-resize", "fcf1c3c7cd4491d801f1e1c78f100000"}},
        {CursorRole::SizeAll,
         "move",
         {"fleur", "size_all", "all-scroll", "4498f0e0c1937ffe01fd06f973665830", "9081237383d90e509aa00f00170e968f"}},
        {CursorRole::UpArrow, "up-arrow", {"up_arrow", "center_ptr"}},
        {CursorRole::Hand,
         "pointer",
         {"hand", "hand1", "hand2", "pointing_hand", "9d800788f1b08800ae810202380a0822",
          "e29285e634086352946a0e7090d73106"}},
        {CursorRole::Pin, "pin", {}},
        {CursorRole::Person, "person", {}},
    };
    // The table has 17 entries. The pencil, pin and person roles keep their places with an empty
    // alias list rather than being left out, so that positions still match roles.
    return names;
}

// The role's numeric value is taken directly as the index: role n must be entry n of the table.
const LinuxCursorNames& LinuxCursorNamesOf(CursorRole role) { return AllLinuxCursorNames()[static_cast<size_t>(role)]; }

}  // namespace tavrin
