#pragma once
// Putting an icon of the document into a Windows program the person
// chooses: the program, then the group it replaces (or a new one), then,
// for a signed program, whether its signature may go. Widget-free: every
// question goes through the DocumentHost.

#include <string>

namespace tavrin {

class DocumentHost;
class Icon;

// The open dialog's filter for programs.
inline constexpr const char* kProgramFilter = "Programs (*.exe;*.dll;*.cpl;*.ocx;*.icl)|*.exe;*.dll;*.cpl;*.ocx;*.icl";

// The program the person chooses; "" when cancelled.
std::string ChooseProgram(DocumentHost& host);

// Asks for the group of program, puts icon in and reports it; false when a
// question was cancelled. Throws Error when the program cannot be read or
// written.
bool PutIntoProgram(DocumentHost& host, const std::string& program, const Icon& icon);

}  // namespace tavrin
