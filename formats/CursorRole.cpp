/*
 * Maps each cursor role to its registry value name and system cursor resource ID through one
 * table, kept in the enum's order so a role's value indexes its row. Name lookups ignore ASCII
 * case, ID lookups match exactly, and both scan the rows in order and give nothing when none
 * matches. The role list is built once from the table's role column.
 */
#include "CursorRole.h"

#include "platform/AsciiText.h"

namespace tavrin {

namespace {

struct RoleFacts {
    CursorRole role;
    const char* registryName;
    uint32_t systemId;
};

// 32631 (IDC_PEN), the pen cursor that Wine's user32.dll carries beside
// the others, fills the handwriting role.
constexpr std::array<RoleFacts, kCursorRoleCount> kRoles{{
    {CursorRole::Arrow, "Arrow", 32512},
    {CursorRole::Help, "Help", 32651},
    {CursorRole::AppStarting, "AppStarting", 32650},
    {CursorRole::Wait, "Wait", 32514},
    {CursorRole::Crosshair, "Crosshair", 32515},
    {CursorRole::IBeam, "IBeam", 32513},
    {CursorRole::NWPen, "NWPen", 32631},
    {CursorRole::No, "No", 32648},
    {CursorRole::SizeNS, "SizeNS", 32645},
    {CursorRole::SizeWE, "SizeWE", 32644},
    {CursorRole::SizeNWSE, "SizeNWSE", 32642},
    {CursorRole::SizeNESW, "SizeNESW", 32643},
    {CursorRole::SizeAll, "SizeAll", 32646},
    {CursorRole::UpArrow, "UpArrow", 32516},
    {CursorRole::Hand, "Hand", 32649},
    {CursorRole::Pin, "Pin", 32671},
    {CursorRole::Person, "Person", 32672},
}};

// Indexing by the role's value holds only while row i of kRoles is role i, as Arrow at 0 through
// Person at 16 are.
const RoleFacts& FactsOf(CursorRole role) { return kRoles[static_cast<size_t>(role)]; }

}  // namespace

const std::array<CursorRole, kCursorRoleCount>& AllCursorRoles() {
    // A function-local static, so the copy is made on the first call only.
    static const std::array<CursorRole, kCursorRoleCount> roles = [] {
        std::array<CursorRole, kCursorRoleCount> all{};
        for (size_t i = 0; i < kCursorRoleCount; ++i) all[i] = kRoles[i].role;
        return all;
    }();
    return roles;
}

std::string CursorRoleName(CursorRole role) { return FactsOf(role).registryName; }

std::optional<CursorRole> CursorRoleNamed(const std::string& name) {
    for (const RoleFacts& facts : kRoles) {
        if (EqualsIgnoringAsciiCase(name, facts.registryName)) return facts.role;
    }
    return std::nullopt;
}

std::optional<CursorRole> CursorRoleOfSystemId(uint32_t id) {
    for (const RoleFacts& facts : kRoles) {
        if (facts.systemId == id) return facts.role;
    }
    return std::nullopt;
}

}  // namespace tavrin
