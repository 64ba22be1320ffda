/*
 * Carries an icon into a program file the person picks. ChooseProgram asks for the file.
 * PutIntoProgram reads it, lets the host pick one of its icon groups and writes the icon back into
 * that same file. A signed program is first tried with the signature refused, and is stripped only
 * after a Yes.
 */
#include "PutIntoProgram.h"

#include "DocumentHost.h"

#include "formats/ProgramIcons.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"

namespace tavrin {

namespace {

// Puts icon into program; a signed program is stripped only if the person
// agrees. Nothing when they do not.
std::optional<PutIconResult> Put(DocumentHost& host, const std::string& program, const Icon& icon,
                                 const IconGroupTarget& target) {
    try {
        // Source and destination are the same path, so the program is rewritten in place; with
        // Refuse a signed program ends in SignedProgramError, caught below.
        return PutIconIntoProgramFile(program, program, icon, target, SignaturePolicy::Refuse);
    } catch (const SignedProgramError&) {
        // No and Cancel both give nullopt, which PutIntoProgram turns into false, the cancelled
        // case.
        if (host.AskYesNoCancel(msg::kRemoveSignatureQuestion) != DocumentHost::Answer::Yes) return std::nullopt;
    }
    return PutIconIntoProgramFile(program, program, icon, target, SignaturePolicy::Strip);
}

}  // namespace

std::string ChooseProgram(DocumentHost& host) {
    const std::vector<std::string> chosen = host.ChooseOpenFiles(kProgramFilter, false, {});
    // Only one file may be chosen; a cancelled dialog gives an empty list and so "".
    return chosen.empty() ? std::string() : chosen.front();
}

bool PutIntoProgram(DocumentHost& host, const std::string& program, const Icon& icon) {
    const Bytes bytes = ReadWholeFile(program);
    const std::optional<IconGroupTarget> target = host.ChooseIconGroup(ListProgramIconGroups(bytes));
    if (!target) return false;
    const std::optional<PutIconResult> result = Put(host, program, icon, *target);
    if (!result) return false;
    host.ShowMessage(msg::IconPutInto(program, result->groupLabel, result->added, result->signatureStripped));
    return true;
}

}  // namespace tavrin
