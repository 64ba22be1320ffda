/*
 * Builds the program's user-facing messages: each function runs a marked template through Tr and
 * fills it with Fill. Tr and Translate go through translateHook, which SetTranslateHook installs.
 * Without a hook the English text comes back unchanged. QT_TRANSLATE_NOOP only marks literals for
 * extraction under "Messages", which is also kContext, so the hook is asked under the context the
 * literals were marked with. A few messages are built by concatenation and never reach the hook.
 */
#include "Messages.h"

namespace tavrin::msg {

namespace {

// Set once at start, before any other thread runs.
TranslateHook translateHook = nullptr;

constexpr const char* kContext = "Messages";

// A marked template of this file in the user's language.
std::string Tr(const char* text) { return Translate(kContext, text); }

}  // namespace

void SetTranslateHook(TranslateHook hook) { translateHook = hook; }

std::string Translate(const char* context, const char* text) {
    // A null hook returns text as given, so messages stay untranslated until SetTranslateHook is
    // called.
    return translateHook != nullptr ? translateHook(context, text) : std::string(text);
}

// Reasons from other code are looked up under the same Messages context the templates here are
// marked with.
std::string Translate(const std::string& text) { return Translate(kContext, text.c_str()); }

std::string Fill(std::string_view templateText, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(templateText.size());
    for (size_t i = 0; i < templateText.size(); ++i) {
        const char c = templateText[i];
        // Only a single digit 1 to 9 after % is a placeholder, so "%10" becomes the first argument
        // followed by 0.
        if (c == '%' && i + 1 < templateText.size() && templateText[i + 1] >= '1' && templateText[i + 1] <= '9') {
            const auto number = static_cast<size_t>(templateText[i + 1] - '1');
            // A placeholder without a matching argument, or %0, stays in the text as written.
            if (number < args.size()) {
                // Argument text is appended and never rescanned, so a path holding "%2" is not
                // expanded. Fill("%2 of %1", {"a", "b"}) gives "b of a".
                out += *(args.begin() + number);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string CannotOpenFile(const std::string& path, const std::string& reason) {
    // Without a reason the shorter template is used, so no empty parentheses appear.
    if (reason.empty()) return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Cannot open file: %1")), {path});
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Cannot open file: %1 (%2)")), {path, Translate(reason)});
}

std::string CannotCreateFile(const std::string& path, const std::string& reason) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Cannot create file: %1 (%2)")), {path, Translate(reason)});
}

std::string WriteFileFailed(const std::string& path, const std::string& reason) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Write file failed: %1 (%2)")), {path, Translate(reason)});
}

std::string FailedFile(const std::string& path, const std::string& reason) {
    // An empty reason falls back to the reasonless cannot-open message.
    if (reason.empty()) return CannotOpenFile(path);
    // A reason that already names the path is shown alone, so the path does not appear twice.
    if (reason.find(path) != std::string::npos) return Translate(reason);
    return path + ": " + Translate(reason);
}

std::string CannotOpenFolder(const std::string& path, const std::string& reason) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Cannot open folder: %1 (%2)")), {path, Translate(reason)});
}

std::string CannotCreateFolder(const std::string& path, const std::string& reason) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Cannot create folder: %1 (%2)")), {path, Translate(reason)});
}

std::string ReadFileFailed(const std::string& reason) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Read file failed: %1")), {Translate(reason)});
}

std::string FileTooLarge(const std::string& path) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "The file \"%1\" is too large.")), {path});
}

std::string UnexpectedEnd(uint64_t offset, uint64_t wanted, uint64_t available) {
    return Fill(
        Tr(QT_TRANSLATE_NOOP("Messages", "Unexpected end of data at offset %1 (%2 bytes wanted, %3 available)")),
        {std::to_string(offset), std::to_string(wanted), std::to_string(available)});
}

std::string BadAlignmentShift(unsigned shift) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Bad alignment shift %1 in resource table")), {std::to_string(shift)});
}

std::string ResourceEntryWithoutData(uint64_t at) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Resource entry at offset %1 has no data")), {std::to_string(at)});
}

std::string ResourceDataBeforeSection(uint64_t address) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Resource data address %1 lies before its section")),
                {std::to_string(address)});
}

std::string GroupEntriesPastResource(unsigned entries, uint64_t resourceSize) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "its directory lists %1 images, more than its %2 bytes hold")),
                {std::to_string(entries), std::to_string(resourceSize)});
}

std::string IndexOutOfBounds(long long index) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "List index out of bounds (%1)")), {std::to_string(index)});
}

std::string IconIsFull(int maxPages) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "An icon holds at most %1 images; this one is full.")),
                {std::to_string(maxPages)});
}

std::string StepNamesMissingFrame(uint32_t frame) {
    // Built without Tr, so this text stays in English whatever hook is set.
    return "it names frame " + std::to_string(frame) + ", which the animated cursor does not hold";
}

std::string UnusablePage(const std::string& iconName, int pageNumber, int64_t width, int64_t height, int bitCount,
                         const std::string& reason) {
    const std::string number = std::to_string(pageNumber);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    const std::string bits = std::to_string(bitCount);
    // Without a name the unnamed template is used, and the reason moves from %6 to %5.
    if (iconName.empty())
        return Fill(
            Tr(QT_TRANSLATE_NOOP("Messages", "Image %1 (%2x%3, %4 bpp) of an unnamed icon cannot be used: %5.")),
            {number, w, h, bits, Translate(reason)});
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Image %1 (%2x%3, %4 bpp) of icon \"%5\" cannot be used: %6.")),
                {number, w, h, bits, iconName, Translate(reason)});
}

std::string SizeCannotBeConverted(int width, int height) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "The %1x%2 image cannot be converted.")),
                {std::to_string(width), std::to_string(height)});
}

// Codes 1 to 8 have their own text; any other code, including 0 and negatives, gives the
// unknown-error text.
std::string ImageResultText(int code) {
    switch (code) {
        case 1:
            return Tr(QT_TRANSLATE_NOOP("Messages", "Canceled by user."));
        case 2:
            return Tr(QT_TRANSLATE_NOOP("Messages", "The file is bad image."));
        case 3:
            return Tr(QT_TRANSLATE_NOOP("Messages", "The file is not image file."));
        case 4:
            return Tr(QT_TRANSLATE_NOOP("Messages", "Out of system resource."));
        case 5:
            return Tr(QT_TRANSLATE_NOOP("Messages", "File read/write failed."));
        case 6:
            return Tr(QT_TRANSLATE_NOOP("Messages", "OS failed."));
        case 7:
            return Tr(QT_TRANSLATE_NOOP("Messages", "Not support this command."));
        case 8:
            // Code 8 uses a template constant declared outside this function instead of a literal
            // here, still passed through Tr.
            return Tr(kNotSupportFileType);
        default:
            return Tr(QT_TRANSLATE_NOOP("Messages", "Unknown error."));
    }
}

std::string TooManyToExport(int most) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "At most %1 icons can be exported at once.")), {std::to_string(most)});
}

std::string IconsWithoutFittingSize(const std::string& format, const std::string& sizes,
                                    const std::string& quotedNames) {
    // Format and sizes are passed through Translate as reasons are; the quoted names are inserted
    // as given.
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "%1 holds square pictures of %2 pixels; no page fits, skipped: %3.")),
                {Translate(format), Translate(sizes), quotedNames});
}

std::string SaveChangesQuestion(const std::string& libraryName) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Icon library [%1] has changed. Do you want to save the changes?")),
                {libraryName});
}

// The count is inserted as decimal digits with one template for every number; no singular form is
// chosen, unlike NoSuchIconNumber.
std::string DeleteQuestion(int count) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "Are you sure you want to delete these %1 items?")),
                {std::to_string(count)});
}

std::string DuplicatesDeleted(int count) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "%1 duplicate icons deleted")), {std::to_string(count)});
}

std::string IconsSelected(int count) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "%1 icons selected")), {std::to_string(count)});
}

std::string ProgramGroupMissingImage(const std::string& group, uint32_t image) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages",
                                     "The program is damaged: icon group %1 names image %2, which it does not hold.")),
                {group, std::to_string(image)});
}

std::string ProgramHasNoIconGroup(const std::string& group) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "The program has no icon group %1.")), {group});
}

// --- Putting icons into programs (program and CLI) ----------------------------------

std::string IconPutInto(const std::string& program, const std::string& groupLabel, bool added, bool signatureStripped) {
    const char* text = nullptr;
    // Four templates cover the two flags: added or replaced, each with or without the note about
    // the removed signature.
    if (added)
        text = signatureStripped ? QT_TRANSLATE_NOOP("Messages",
                                                     "%1: icon added as group %2; its signature was removed, so the "
                                                     "program must be signed again")
                                 : QT_TRANSLATE_NOOP("Messages", "%1: icon added as group %2");
    else
        text = signatureStripped ? QT_TRANSLATE_NOOP("Messages",
                                                     "%1: icon group %2 replaced; its signature was removed, so the "
                                                     "program must be signed again")
                                 : QT_TRANSLATE_NOOP("Messages", "%1: icon group %2 replaced");
    // Every variant takes the program as %1 and the group label as %2.
    return Fill(Tr(text), {program, groupLabel});
}

std::string NoSuchIconNumber(int number, int count) {
    // The singular template is chosen only for a count of exactly 1; 0 and 2 take the plural.
    const char* text = count == 1 ? QT_TRANSLATE_NOOP("Messages", "there is no icon %1: the file holds %2 icon")
                                  : QT_TRANSLATE_NOOP("Messages", "there is no icon %1: the file holds %2 icons");
    return Fill(Tr(text), {std::to_string(number), std::to_string(count)});
}

std::string NoBrowser(const std::string& address) {
    return Fill(Tr(QT_TRANSLATE_NOOP("Messages", "No web browser could be started to show %1.")), {address});
}

// Like the cursor, SVG, folder and file-size messages below, this one skips Tr and is always
// English.
std::string XcursorDamaged(const std::string& what) { return "The Xcursor file is damaged: " + what + "."; }

std::string CursorFileMissing(const std::string& role, const std::string& file) {
    return role + ": " + file + " is not in the scheme's folder";
}

std::string CursorRoleMissing(const std::string& role) {
    return "warning: no cursor for " + role + "; desktops take it from the inherited theme";
}

std::string SvgNotRead(const std::string& reason) { return "The SVG picture cannot be read: " + reason; }

std::string SvgNotDrawn(const std::string& reason) { return "The SVG picture could not be drawn: " + reason; }

std::string TooManyFilesInFolder(int most) {
    return "the folder holds more than " + std::to_string(most) + " files; the rest is not read";
}

std::string PictureFileTooLarge(uint64_t most) { return "the file is larger than " + std::to_string(most) + " bytes"; }

}  // namespace tavrin::msg
