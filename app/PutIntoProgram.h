#pragma once
// Putting an icon of the document into a Windows program the person
// chooses: the program, then the group it replaces (or a new one), then,
// for a signed program, whether its signature may go. Widget-free: every
// question goes through the DocumentHost.

namespace tavrin {

class DocumentHost;
class Icon;

// The open dialog's filter for programs.
inline constexpr const char* kProgramFilter =
    "Programs (*.exe;*.dll;*.cpl;*.ocx;*.icl)|*.exe;*.dll;*.cpl;*.ocx;*.icl";

// Asks for the program and the group, puts icon in and reports it. Throws
// Error when the program cannot be read or written; a cancelled question
// ends it quietly.
void PutIntoChosenProgram(DocumentHost& host, const Icon& icon);

}  // namespace tavrin
