#pragma once
// Putting an icon into a Windows program: a PE32 or PE32+ module (.exe,
// .dll, .cpl, .ocx, and an .icl library, which is a PE file too). The icon
// becomes an icon group of the program's resources, replacing a group or
// added as a new one; every other resource, every section, the data
// appended after the sections and the COFF symbol table are kept. The
// program is never loaded or run; its bytes are read through ByteReader.
//
// Failures throw Error with the message to show; nothing is written then.

#include "platform/ByteReader.h"
#include "platform/Error.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrin {

class Icon;

// Which group the icon becomes.
struct IconGroupTarget {
    enum class Kind {
        FirstGroup,  // the program's first icon group (the one the shell shows)
        Id,          // the group with numeric ID id
        Name,        // the group named name (compared without regard to ASCII case)
        Add,         // a new group with the lowest free numeric ID
    };
    Kind kind = Kind::FirstGroup;
    uint16_t id = 0;
    std::string name;  // UTF-8
};

// What to do with a program that carries a certificate table (data
// directory 4): refuse it, or remove the signature (the program must then
// be signed again).
enum class SignaturePolicy { Refuse, Strip };

// One icon group of a program, as a chooser lists it.
struct ProgramIconGroup {
    IconGroupTarget target;  // Kind::Id or Kind::Name, naming this group
    std::string label;       // "1", "MAINICON": the ID or the name
    uint16_t language = 0;
    std::vector<Bytes> pages;  // the images the group names, in its order
};

// The program carries a signature and the policy was Refuse: the one
// refusal a caller may answer by asking whether to strip it.
class SignedProgramError : public Error {
public:
    using Error::Error;
};

// What a put did.
struct PutIconResult {
    std::string groupLabel;  // the group written: its ID or name
    bool added = false;      // a new group (--add, or a program without icons)
    bool signatureStripped = false;
    bool movedToNewSection = false;  // the resources did not fit in place
};

// The icon groups of program, in resource order. Throws Error when program
// is not a PE module this writer handles.
std::vector<ProgramIconGroup> ListProgramIconGroups(std::span<const uint8_t> program);

// The program with icon put in as target says. Throws SignedProgramError
// when program is signed and policy is Refuse; Error when it is not a PE
// module this writer handles, has no such group, or icon has no pages or
// one the size rule (Icon::RequireUsablePage) refuses.
Bytes PutIconIntoProgram(std::span<const uint8_t> program, const Icon& icon, const IconGroupTarget& target,
                         SignaturePolicy policy, PutIconResult* result = nullptr);

// Reads program and writes the result to out (which may be program itself)
// atomically: on any failure out is as it was and no temporary file is
// left. Throws Error (FileError for a file that cannot be read or written).
PutIconResult PutIconIntoProgramFile(const std::string& program, const std::string& out, const Icon& icon,
                                     const IconGroupTarget& target, SignaturePolicy policy);

}  // namespace tavrin
