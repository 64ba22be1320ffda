#include "Messages.h"

namespace tavrin::msg {

std::string CannotOpenFile(const std::string& path, const std::string& reason) {
    return "Cannot open file: " + path + (reason.empty() ? "" : " (" + reason + ")");
}

std::string CannotCreateFile(const std::string& path, const std::string& reason) {
    return "Cannot create file: " + path + " (" + reason + ")";
}

std::string WriteFileFailed(const std::string& path, const std::string& reason) {
    return "Write file failed: " + path + " (" + reason + ")";
}

std::string FailedFile(const std::string& path, const std::string& reason) {
    if (reason.empty()) return CannotOpenFile(path);
    if (reason.find(path) != std::string::npos) return reason;
    return path + ": " + reason;
}

std::string CannotOpenFolder(const std::string& path, const std::string& reason) {
    return "Cannot open folder: " + path + " (" + reason + ")";
}

std::string CannotCreateFolder(const std::string& path, const std::string& reason) {
    return "Cannot create folder: " + path + " (" + reason + ")";
}

std::string ReadFileFailed(const std::string& reason) { return "Read file failed: " + reason; }

std::string FileTooLarge(const std::string& path) { return "The file \"" + path + "\" is too large."; }

std::string UnexpectedEnd(uint64_t offset, uint64_t wanted, uint64_t available) {
    return "Unexpected end of data at offset " + std::to_string(offset) + " (" + std::to_string(wanted) +
           " bytes wanted, " + std::to_string(available) + " available)";
}

std::string BadAlignmentShift(unsigned shift) {
    return "Bad alignment shift " + std::to_string(shift) + " in resource table";
}

std::string ResourceEntryWithoutData(uint64_t at) {
    return "Resource entry at offset " + std::to_string(at) + " has no data";
}

std::string ResourceDataBeforeSection(uint64_t address) {
    return "Resource data address " + std::to_string(address) + " lies before its section";
}

std::string GroupEntriesPastResource(unsigned entries, uint64_t resourceSize) {
    return "its directory lists " + std::to_string(entries) + " images, more than its " + std::to_string(resourceSize) +
           " bytes hold";
}

std::string IndexOutOfBounds(long long index) { return "List index out of bounds (" + std::to_string(index) + ")"; }

std::string IconIsFull(int maxPages) {
    return "An icon holds at most " + std::to_string(maxPages) + " images; this one is full.";
}

std::string UnusablePage(const std::string& iconName, int pageNumber, int64_t width, int64_t height, int bitCount,
                         const std::string& reason) {
    const std::string icon = iconName.empty() ? "an unnamed icon" : "icon \"" + iconName + "\"";
    return "Image " + std::to_string(pageNumber) + " (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
           std::to_string(bitCount) + " bpp) of " + icon + " cannot be used: " + reason + ".";
}

std::string SizeCannotBeConverted(int width, int height) {
    return "The " + std::to_string(width) + "x" + std::to_string(height) + " image cannot be converted.";
}

std::string ImageResultText(int code) {
    switch (code) {
        case 1:
            return "Canceled by user.";
        case 2:
            return "The file is bad image.";
        case 3:
            return "The file is not image file.";
        case 4:
            return "Out of system resource.";
        case 5:
            return "File read/write failed.";
        case 6:
            return "OS failed.";
        case 7:
            return "Not support this command.";
        case 8:
            return kNotSupportFileType;
        default:
            return "Unknown error.";
    }
}

std::string TooManyToExport(int most) { return "At most " + std::to_string(most) + " icons can be exported at once."; }

std::string IconsWithoutFittingSize(const std::string& format, const std::string& sizes,
                                    const std::string& quotedNames) {
    return format + " holds square pictures of " + sizes + " pixels; no page fits, skipped: " + quotedNames + ".";
}

std::string SaveChangesQuestion(const std::string& libraryName) {
    return "Icon library [" + libraryName + "] has changed. Do you want to save the changes?";
}

std::string DeleteQuestion(int count) {
    return "Are you sure you want to delete these " + std::to_string(count) + " items?";
}

std::string DuplicatesDeleted(int count) { return std::to_string(count) + " duplicate icons deleted"; }

std::string IconsSelected(int count) { return std::to_string(count) + " icons selected"; }

std::string ProgramGroupMissingImage(const std::string& group, uint32_t image) {
    return "The program is damaged: icon group " + group + " names image " + std::to_string(image) +
           ", which it does not hold.";
}

std::string ProgramHasNoIconGroup(const std::string& group) { return "The program has no icon group " + group + "."; }

// --- Putting icons into programs (program and CLI) ----------------------------------

std::string IconPutInto(const std::string& program, const std::string& groupLabel, bool added, bool signatureStripped) {
    std::string text =
        program + (added ? ": icon added as group " + groupLabel : ": icon group " + groupLabel + " replaced");
    if (signatureStripped) text += "; its signature was removed, so the program must be signed again";
    return text;
}

std::string NoSuchIconNumber(int number, int count) {
    return "there is no icon " + std::to_string(number) + ": the file holds " + std::to_string(count) +
           (count == 1 ? " icon" : " icons");
}

std::string NoBrowser(const std::string& address) { return "No web browser could be started to show " + address + "."; }

std::string TooManyFilesInFolder(int most) {
    return "the folder holds more than " + std::to_string(most) + " files; the rest is not read";
}

std::string PictureFileTooLarge(uint64_t most) { return "the file is larger than " + std::to_string(most) + " bytes"; }

}  // namespace tavrin::msg
