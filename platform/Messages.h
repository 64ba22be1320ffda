#pragma once
// The texts the program shows the user as messages, in one place, so that
// one meaning has one wording. Several are quoted word for word by users'
// scripts and by the plug-ins that compare them: change none lightly.
// Dialog captions, menu texts and hints stay with their dialogs and menus.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// lupdate collects the texts marked with QT_TRANSLATE_NOOP; without Qt the
// mark is the text itself (the same definition as Qt's).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace tavrin::msg {

// --- Translation --------------------------------------------------------------
// Every composed message is made from one marked template ("Cannot open
// file: %1 (%2)") passed through the translation hook, and the marked fixed
// texts below are translated where the window shows them. The hook is the
// identity until a program with windows installs its own at start; the
// command-line tool and the thumbnailer never do, so their output stays
// English byte for byte. The module reader's Chinese texts are not marked:
// they read the same in every language.
using TranslateHook = std::string (*)(const char* context, const char* text);
void SetTranslateHook(TranslateHook hook);
// text of context in the user's language (text itself without a hook).
std::string Translate(const char* context, const char* text);
// A message's text ("Messages") in the user's language.
std::string Translate(const std::string& text);
// templateText with %1 to %9 replaced by args, in one pass: an argument
// that holds "%2" is not replaced again.
std::string Fill(std::string_view templateText, std::initializer_list<std::string_view> args);

// --- Files ------------------------------------------------------------------
// "Cannot open file: <path>", and " (<reason>)" when a reason is known.
std::string CannotOpenFile(const std::string& path, const std::string& reason = {});
// "Cannot create file: <path> (<reason>)".
std::string CannotCreateFile(const std::string& path, const std::string& reason);
std::string ReadFileFailed(const std::string& reason);
std::string FileTooLarge(const std::string& path);
inline constexpr const char* kWriteFileFailed = QT_TRANSLATE_NOOP("Messages", "Write file failed.");
// "Write file failed: <path> (<reason>)": a write cut short, with the
// system's reason ("No space left on device").
std::string WriteFileFailed(const std::string& path, const std::string& reason);
// "Cannot open folder: <path> (<reason>)", for a folder that cannot be listed.
std::string CannotOpenFolder(const std::string& path, const std::string& reason);
// "<path>: <reason>", for a file that could not be read as asked; the
// reason alone when it names the file already.
std::string FailedFile(const std::string& path, const std::string& reason);
// "Cannot create folder: <path> (<reason>)".
std::string CannotCreateFolder(const std::string& path, const std::string& reason);
inline constexpr const char* kFileGotShorter =
    QT_TRANSLATE_NOOP("Messages", "The file became shorter while it was read");
// A library's icons are read from its file as they are needed; another
// program has written to the file since it was opened.
inline constexpr const char* kFileChangedWhileOpen = QT_TRANSLATE_NOOP(
    "Messages", "The library file was changed by another program after it was opened; reopen it to see its icons");

// --- Memory -----------------------------------------------------------------
inline constexpr const char* kOutOfMemory = QT_TRANSLATE_NOOP("Messages", "Out of memory.");
// Dibwerk's texts end without a full stop.
inline constexpr const char* kDibOutOfMemory = QT_TRANSLATE_NOOP("Messages", "Out of memory");

// --- Where a file went wrong ----------------------------------------------------
std::string UnexpectedEnd(uint64_t offset, uint64_t wanted, uint64_t available);
std::string BadAlignmentShift(unsigned shift);
std::string ResourceEntryWithoutData(uint64_t at);
std::string ResourceDataBeforeSection(uint64_t address);
std::string GroupEntriesPastResource(unsigned entries, uint64_t resourceSize);
std::string IndexOutOfBounds(long long index);

// --- What a file is not ---------------------------------------------------------
inline constexpr const char* kNotIconFile = QT_TRANSLATE_NOOP("Messages", "This file is not icon file.");
inline constexpr const char* kNotIconLibrary = QT_TRANSLATE_NOOP("Messages", "This file is not icon library");
// An MZ file without the 16-bit library header behind it.
inline constexpr const char* kNotNeLibrary = QT_TRANSLATE_NOOP("Messages", "The file is not icon library");
inline constexpr const char* kNotResFile = QT_TRANSLATE_NOOP("Messages", "This file is not a 32-bit resource file.");
inline constexpr const char* kNotSupportFile = QT_TRANSLATE_NOOP("Messages", "Not support this file.");
inline constexpr const char* kNoSupportFileType = QT_TRANSLATE_NOOP("Messages", "No support this file type.");
inline constexpr const char* kNotSupportFileType = QT_TRANSLATE_NOOP("Messages", "Not support this file type.");
inline constexpr const char* kSaveNotSupportFormat = QT_TRANSLATE_NOOP("Messages", "Save not support this format");
// The module reader's own texts (cannot open, unknown format, not a Win32
// module, no resources).
inline constexpr const char* kModuleCannotOpen = "不能打开文件:";
inline constexpr const char* kModuleUnknownFormat = "未能识识的文件格式";
inline constexpr const char* kModuleNotWin32 = "非Win32可执行文件";
inline constexpr const char* kModuleNoResources = "没找到PE文件的资源";
inline constexpr const char* kTooManyImagesForFile =
    QT_TRANSLATE_NOOP("Messages", "The file's icon groups ask for far more image data than the file holds.");

// --- Icon images ---------------------------------------------------------------
inline constexpr const char* kIconImageHeader =
    QT_TRANSLATE_NOOP("Messages", "The icon image header is not a BITMAPINFOHEADER.");
inline constexpr const char* kIconImageSize = QT_TRANSLATE_NOOP("Messages", "The icon image has an unusable size.");
inline constexpr const char* kIconImageBitCount =
    QT_TRANSLATE_NOOP("Messages", "The icon image has an unsupported bit count.");
inline constexpr const char* kIconImageCompressed =
    QT_TRANSLATE_NOOP("Messages", "The icon image is compressed in a way icons do not use.");
inline constexpr const char* kIconImageTruncated = QT_TRANSLATE_NOOP("Messages", "The icon image is truncated.");
inline constexpr const char* kIconImageMemory = QT_TRANSLATE_NOOP("Messages", "Not enough memory for the icon image.");
inline constexpr const char* kIconImagePng = QT_TRANSLATE_NOOP("Messages", "The PNG icon image cannot be decoded.");
inline constexpr const char* kIconImageNoHeader =
    QT_TRANSLATE_NOOP("Messages", "The icon image is too short to hold a header.");
// A page refused by the size rule (CheckPageSize), named: "Image 2
// (65535x32767, 1 bpp) of icon "NAME" cannot be used: REASON." An icon
// without a name is "an unnamed icon".
std::string UnusablePage(const std::string& iconName, int pageNumber, int64_t width, int64_t height, int bitCount,
                         const std::string& reason);
// The reasons; the side is kMaxPageSide.
inline constexpr const char* kPageSideOutOfRange =
    QT_TRANSLATE_NOOP("Messages", "its width or height is not 1 to 16384 pixels");
inline constexpr const char* kPageRowsMissing =
    QT_TRANSLATE_NOOP("Messages", "its colour rows need more bytes than it holds");
inline constexpr const char* kPagePngTooShort =
    QT_TRANSLATE_NOOP("Messages", "its PNG data is too short for that many pixels");

// --- Icons and libraries --------------------------------------------------------
std::string IconIsFull(int maxPages);
inline constexpr const char* kNoIconInHandle = QT_TRANSLATE_NOOP("Messages", "The icon handle holds no icon.");
inline constexpr const char* kLibraryTooLarge =
    QT_TRANSLATE_NOOP("Messages", "The library is too large to be written as an icon library.");
inline constexpr const char* kStreamNotIcon = QT_TRANSLATE_NOOP("Messages", "The stream is not an icon.");

// --- Cursors ------------------------------------------------------------------------
inline constexpr const char* kNotAnimatedCursor = "This file is not an animated cursor.";
inline constexpr const char* kAnimatedCursorNoFrames = "The animated cursor holds no frame that can be read.";
inline constexpr const char* kAnimatedCursorTooLarge = "The animated cursor is too large to be written as one file.";
inline constexpr const char* kAnimatedCursorTruncated = "the file ends inside a chunk; the frames before it are kept";
// A step of an animated cursor's play order that names no frame it holds.
std::string StepNamesMissingFrame(uint32_t frame);

// --- Pictures into icon pages ------------------------------------------------------
inline constexpr const char* kIconImageSide =
    QT_TRANSLATE_NOOP("Messages", "An icon image is 1 to 65535 pixels wide and high.");
inline constexpr const char* kBitmapEmpty = QT_TRANSLATE_NOOP("Messages", "The bitmap is empty.");
inline constexpr const char* kConvertedNotIconImage =
    QT_TRANSLATE_NOOP("Messages", "The converted image is not an icon image.");
inline constexpr const char* kConvertedNotValidIconImage =
    QT_TRANSLATE_NOOP("Messages", "The converted image is not a valid icon image.");
inline constexpr const char* kIconHasNoImages = QT_TRANSLATE_NOOP("Messages", "The icon has no images.");
inline constexpr const char* kImageNotConverted = QT_TRANSLATE_NOOP("Messages", "The image could not be converted.");
std::string SizeCannotBeConverted(int width, int height);

// --- Dibwerk: bitmaps, icon images and the clipboard (no full stops) -------------
inline constexpr const char* kClipboardNeedsApp =
    QT_TRANSLATE_NOOP("Messages", "The clipboard needs a running desktop application (QGuiApplication)");
inline constexpr const char* kClipboardOffThread =
    QT_TRANSLATE_NOOP("Messages", "The clipboard can only be used from the application's main thread");
inline constexpr const char* kClipboardMissing =
    QT_TRANSLATE_NOOP("Messages", "The desktop clipboard is not available");
inline constexpr const char* kIconImageTooShort = QT_TRANSLATE_NOOP("Messages", "The icon image is too short");
inline constexpr const char* kClipboardBmpDamaged = QT_TRANSLATE_NOOP("Messages", "The clipboard's BMP is damaged");
inline constexpr const char* kBitmapHeaderSmall = QT_TRANSLATE_NOOP("Messages", "The bitmap header is too small");
inline constexpr const char* kBitmapCompressed = QT_TRANSLATE_NOOP("Messages", "Compressed bitmaps are not supported");
inline constexpr const char* kBitmapPlanes = QT_TRANSLATE_NOOP("Messages", "Only bitmaps of one plane are supported");
inline constexpr const char* kBitmapDepth =
    QT_TRANSLATE_NOOP("Messages", "The bitmap's number of bits per pixel is not supported");
inline constexpr const char* kDibBitmapEmpty = QT_TRANSLATE_NOOP("Messages", "The bitmap is empty");
inline constexpr const char* kBitmapShort = QT_TRANSLATE_NOOP("Messages", "The bitmap is shorter than its header says");
inline constexpr const char* kIconImageNoSize =
    QT_TRANSLATE_NOOP("Messages", "An icon image needs a width and a height of at least 1");
inline constexpr const char* kIconImageDepth =
    QT_TRANSLATE_NOOP("Messages", "Icon images of that number of bits per pixel are not supported");
inline constexpr const char* kNotBmp = QT_TRANSLATE_NOOP("Messages", "Not a recognised BMP format file");
inline constexpr const char* kBmpShort = QT_TRANSLATE_NOOP("Messages", "The BMP file is too short for its headers");
inline constexpr const char* kBmpOs2 = QT_TRANSLATE_NOOP("Messages", "OS/2 style BMPs Not Supported");
inline constexpr const char* kBmpOutside =
    QT_TRANSLATE_NOOP("Messages", "The colour table or the pixels lie outside the BMP file");
inline constexpr const char* kBitmapTableLarge =
    QT_TRANSLATE_NOOP("Messages", "The colour table of the bitmap is too large");
inline constexpr const char* kBitmapNegative =
    QT_TRANSLATE_NOOP("Messages", "Bitmaps with a negative width or height are not supported");
inline constexpr const char* kBitmapTooLarge = QT_TRANSLATE_NOOP("Messages", "The bitmap is too large");
inline constexpr const char* kBufferTooSmall = QT_TRANSLATE_NOOP("Messages", "The output buffer is too small");
inline constexpr const char* kNoSizeResult = QT_TRANSLATE_NOOP("Messages", "No size result given");
inline constexpr const char* kNoBitmap = QT_TRANSLATE_NOOP("Messages", "No bitmap given");

// --- The image bridge --------------------------------------------------------------
// The text of a KxGraph result code (ER_*); "Unknown error." for any other.
std::string ImageResultText(int code);
inline constexpr const char* kFileNameEmpty = QT_TRANSLATE_NOOP("Messages", "File name is empty.");
inline constexpr const char* kTheFileNameEmpty = QT_TRANSLATE_NOOP("Messages", "The file name is empty.");
inline constexpr const char* kImageEmpty = QT_TRANSLATE_NOOP("Messages", "The image is empty.");
// BMP files read as pictures: the uncompressed pixel rows end before the
// picture does, and the two compressions of OS/2 BMPs no reader here knows.
inline constexpr const char* kBmpTruncated =
    QT_TRANSLATE_NOOP("Messages", "The BMP file is truncated: pixel rows are missing.");
inline constexpr const char* kBmpOs2Compression =
    QT_TRANSLATE_NOOP("Messages", "OS/2 BMPs compressed with Huffman 1D or RLE24 are not supported.");

// --- Plug-ins, importers and exporters -----------------------------------------------
inline constexpr const char* kUserCanceled = QT_TRANSLATE_NOOP("Messages", "User canceled.");
inline constexpr const char* kIncorrectVersion = QT_TRANSLATE_NOOP("Messages", "Incorrect version.");
inline constexpr const char* kGetProcAddressFailed =
    QT_TRANSLATE_NOOP("Messages", "GetProcAddress failed. ErrorCode: %d");
inline constexpr const char* kNoPluginBehind =
    QT_TRANSLATE_NOOP("Messages", "This importer or exporter has no plug-in behind it.");
inline constexpr const char* kCaptureNeedsBitmap =
    QT_TRANSLATE_NOOP("Messages", "The screen capture needs a bitmap to deliver into.");
inline constexpr const char* kCannotCaptureHere = QT_TRANSLATE_NOOP("Messages", "The screen cannot be captured here.");
inline constexpr const char* kPageOutOfRange = QT_TRANSLATE_NOOP("Messages", "Icon image page no overflow");
std::string TooManyToExport(int most);
inline constexpr const char* kHostTooOld = QT_TRANSLATE_NOOP("Messages", "The host is too old for this plug-in.");
inline constexpr const char* kExportIconMissing =
    QT_TRANSLATE_NOOP("Messages", "An icon to export is not in the list.");
inline constexpr const char* kTooManyIconsForRes =
    QT_TRANSLATE_NOOP("Messages", "Too many icons for one resource file.");
// Icons an exporter left out because no page has a size its format holds:
// "<format> holds square pictures of <sizes> pixels; skipped: "A", "B"."
std::string IconsWithoutFittingSize(const std::string& format, const std::string& sizes,
                                    const std::string& quotedNames);

// --- Apple icon files, iconsets and icon themes read back -------------------------
inline constexpr const char* kNotIcnsFile = "This file is not an Apple icon file.";
inline constexpr const char* kIcnsElementCutShort = "its length leaves the file; the rest of the file is not read";
inline constexpr const char* kIcnsPngHeader = "its PNG picture has no usable header";
inline constexpr const char* kIcnsJpeg2000 = "JPEG 2000 pictures are not read";
inline constexpr const char* kIcnsUnknownData = "its data is neither PNG nor ARGB";
inline constexpr const char* kNotIconFolder = "This folder is not an iconset or an icon theme.";
inline constexpr const char* kIconFolderEmpty = "The folder holds no icon pictures.";
inline constexpr const char* kPictureUnreadable = "the picture cannot be read";
inline constexpr const char* kOnlyScalablePicture = "it has only scalable (SVG) pictures, which are not read here";
// "the folder holds more than <most> files; the rest is not read"
std::string TooManyFilesInFolder(int most);
// "the file is larger than <most> bytes"
std::string PictureFileTooLarge(uint64_t most);

// --- The program's commands ---------------------------------------------------------
inline constexpr const char* kUntitled = QT_TRANSLATE_NOOP("Messages", "Untitled");
std::string SaveChangesQuestion(const std::string& libraryName);
std::string DeleteQuestion(int count);
std::string DuplicatesDeleted(int count);
std::string IconsSelected(int count);
inline constexpr const char* kCreateProcessFailed = QT_TRANSLATE_NOOP("Messages", "Create process failed");
inline constexpr const char* kClipboardNoPicture = QT_TRANSLATE_NOOP("Messages", "The clipboard holds no picture.");
inline constexpr const char* kClipboardPictureUnreadable =
    QT_TRANSLATE_NOOP("Messages", "The picture on the clipboard is not a bitmap this program reads.");
inline constexpr const char* kNoProjectAddress = QT_TRANSLATE_NOOP(
    "Messages", "This copy of Tavrin was built without the project's address (TAVRIN_REPOSITORY_URL).");
// "No web browser could be started to show <address>."
std::string NoBrowser(const std::string& address);

// --- Putting icons into programs -------------------------------------------------
inline constexpr const char* kProgramNotPe =
    QT_TRANSLATE_NOOP("Messages", "The file is not a 32- or 64-bit Windows program.");
inline constexpr const char* kProgram16Bit = QT_TRANSLATE_NOOP(
    "Messages", "The file is a 16-bit Windows program; icons can be put only into 32- and 64-bit programs.");
inline constexpr const char* kProgramCutShort =
    QT_TRANSLATE_NOOP("Messages", "The program is damaged: part of it lies past the end of the file.");
inline constexpr const char* kProgramHeadersDamaged =
    QT_TRANSLATE_NOOP("Messages", "The program is damaged: its headers are inconsistent.");
inline constexpr const char* kProgramSectionsOverlap =
    QT_TRANSLATE_NOOP("Messages", "The program is damaged: its sections overlap.");
inline constexpr const char* kProgramResourcesDamaged = QT_TRANSLATE_NOOP(
    "Messages",
    "The program is damaged: its resource directory loops, nests too deep, names one resource twice or points outside "
    "its sections.");
// "The program is damaged: icon group <label> names image <id>, which it does not hold."
std::string ProgramGroupMissingImage(const std::string& group, uint32_t image);
inline constexpr const char* kProgramSigned =
    QT_TRANSLATE_NOOP("Messages",
                      "The program is signed, and a changed program would no longer match its signature. "
                      "Use --signature strip to remove the signature (sign the program again afterwards).");
inline constexpr const char* kProgramNoRoomForSection = QT_TRANSLATE_NOOP(
    "Messages", "The program's headers have no room for another section, and its resources do not fit where they are.");
inline constexpr const char* kProgramTooLarge = QT_TRANSLATE_NOOP("Messages", "The program would grow past 4 GB.");
inline constexpr const char* kProgramNoFreeIconIds =
    QT_TRANSLATE_NOOP("Messages", "The program has no free icon IDs left.");
// "The program has no icon group <label>."
std::string ProgramHasNoIconGroup(const std::string& group);

// --- SVG pictures -------------------------------------------------------------------
inline constexpr const char* kSvgTooLarge = "The SVG picture is too large.";
// "The SVG picture cannot be read: <reason>"
std::string SvgNotRead(const std::string& reason);
// "The SVG picture could not be drawn: <reason>"
std::string SvgNotDrawn(const std::string& reason);

// --- The command line ------------------------------------------------------------
// After a folder given where a file is read, to commands that can search it.
inline constexpr const char* kFolderNeedsRecursive = QT_TRANSLATE_NOOP("Messages", "is a folder (use -r to search it)");

// --- Putting icons into programs (program and CLI) ----------------------------------
// "<program>: icon group 1 replaced" or "<program>: icon added as group 3", and
// that the program must be signed again when its signature was removed.
std::string IconPutInto(const std::string& program, const std::string& groupLabel, bool added, bool signatureStripped);
// "there is no icon <number>: the file holds <count> icons".
std::string NoSuchIconNumber(int number, int count);
inline constexpr const char* kSaveLibraryBeforePut =
    QT_TRANSLATE_NOOP("Messages", "Save the icon library before putting an icon into it: it has unsaved changes.");
inline constexpr const char* kRemoveSignatureQuestion =
    QT_TRANSLATE_NOOP("Messages", "The program is signed. Remove the signature? It must be signed again afterwards.");

// --- Cursor files and cursor themes ----------------------------------------------
inline constexpr const char* kNotXcursorFile = "This file is not an Xcursor file.";
// "The Xcursor file is damaged: <what>."
std::string XcursorDamaged(const std::string& what);
inline constexpr const char* kXcursorTooManyEntries = "its table of contents has more than 65536 entries";
inline constexpr const char* kXcursorOutside =
    "its table of contents or one of its images lies past the end of the file";
inline constexpr const char* kXcursorOverlap = "two of its images, or an image and its table of contents, overlap";
inline constexpr const char* kXcursorChunkHeader = "an image's header disagrees with its table of contents";
inline constexpr const char* kXcursorImageSide = "an image is not 1 to 32767 pixels wide and high";
inline constexpr const char* kXcursorHotspot = "a hotspot lies outside its image";
inline constexpr const char* kXcursorNoImages = "it holds no image";
inline constexpr const char* kXcursorUnwritable =
    "An Xcursor image is 1 to 32767 pixels wide and high, has its hotspot inside and one colour value per pixel.";
inline constexpr const char* kNotCursorScheme = "The file lists no Windows cursor scheme.";
inline constexpr const char* kNoCursorSchemeFile = "The folder holds no cursor scheme (.inf) file.";
// The Comment= of a cursor theme the program writes.
inline constexpr const char* kCursorThemeComment = "Windows cursors converted by Tavrin";
// "<role>: <file> is not in the scheme's folder", one line of a theme's report.
std::string CursorFileMissing(const std::string& role, const std::string& file);
// "warning: no cursor for <role>; desktops take it from the inherited theme"
std::string CursorRoleMissing(const std::string& role);
// Why an icon is left out where only cursors are written.
inline constexpr const char* kNotACursor = "it is not a cursor";

}  // namespace tavrin::msg
