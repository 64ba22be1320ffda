#pragma once
// The roles a Windows cursor scheme fills, in the order Windows lists them
// (Control Panel > Mouse > Pointers, and the comma-separated value of a
// scheme in the registry), with the registry name of each and the system
// cursor resource ID that carries it in a module (user32.dll and
// replacements of it).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tavrin {

enum class CursorRole {
    Arrow,        // normal select
    Help,         // help select
    AppStarting,  // working in background
    Wait,         // busy
    Crosshair,    // precision select
    IBeam,        // text select
    NWPen,        // handwriting
    No,           // unavailable
    SizeNS,       // vertical resize
    SizeWE,       // horizontal resize
    SizeNWSE,     // diagonal resize 1
    SizeNESW,     // diagonal resize 2
    SizeAll,      // move
    UpArrow,      // alternate select
    Hand,         // link select
    Pin,          // location select
    Person,       // person select
};

constexpr size_t kCursorRoleCount = 17;

// Every role, in the scheme's order.
const std::array<CursorRole, kCursorRoleCount>& AllCursorRoles();

// The role's value name under HKCU\Control Panel\Cursors ("Arrow", "IBeam").
std::string CursorRoleName(CursorRole role);
// The role of a value name, compared without case; nothing for other names.
std::optional<CursorRole> CursorRoleNamed(const std::string& name);

// The role of a system cursor resource ID (IDC_ARROW 32512 ... IDC_PERSON
// 32672); nothing for IDs without a role of their own: the obsolete
// IDC_SIZE (32640) and IDC_ICON (32641), the panning cursors and any other.
std::optional<CursorRole> CursorRoleOfSystemId(uint32_t id);

}  // namespace tavrin
