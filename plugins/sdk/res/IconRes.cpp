// IconRes.ipl: an example plug-in library built on tavrin_plugin.h alone.
// It imports and exports the icons of Win32 compiled resource files (.res):
// every RT_GROUP_ICON is one icon. It knows the host only through the
// function tables of the SDK.

#include "ResFile.h"
#include "platform/ErrorAdapter.h"
#include "plugins/sdk/tavrin_plugin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>


namespace tavrin {

namespace {

// Runs an export's work; a failure's text goes to the host's 256-byte buffer.
template <class Work>
int32_t Reported(char* errorText, Work&& work) {
    return CaptureFailure(errorText, TAVRIN_ERROR_TEXT_SIZE, msg::kOutOfMemory, work) ? 1 : 0;
}

std::string BaseName(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void FillItem(TPlugInItem* item, bool import) {
    std::memset(item, 0, sizeof *item);
    tavrin_set_short_string(item->Extension, sizeof item->Extension, "RES");
    tavrin_set_short_string(item->Description, sizeof item->Description, "Win32 Resource");
    item->Flags[import ? TAVRIN_IMPORT_CAN_IMPORT_ICON_LIST : TAVRIN_EXPORT_CAN_EXPORT_ICON_LIST] = 1;
}

Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(msg::CannotOpenFile(path), path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mode a new file gets (rw for everyone, less the umask), or the mode of
// the file it replaces.
mode_t ModeFor(const std::string& path) {
    struct stat existing;
    if (stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Writes next to the target and renames over it only when every byte is
// on disk, so a failed export never leaves a half-written file behind.
void WriteFileSafely(const std::string& path, const Bytes& bytes) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) throw FileError(msg::CannotCreateFile(path, std::strerror(errno)), path);
    fchmod(fd, ModeFor(path));  // mkstemp makes the file private
    size_t done = 0;
    int error = 0;  // the system's reason for the first step that failed
    while (done < bytes.size() && error == 0) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;  // a write that takes nothing found no room
        else done += static_cast<size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        throw FileError(msg::WriteFileFailed(path, std::strerror(error)), path);
    }
}

ResIcon IconOf(tavrin_icon_list* list, int32_t index) {
    const tavrin_icon_list_api* api = list->api;
    ResIcon icon;
    char name[256];
    api->get_name(list, index, name, sizeof name);
    icon.name = name;
    for (int32_t p = 0; p < api->page_count(list, index); ++p) {
        uint32_t size = 0;
        const uint8_t* bytes = api->page_bytes(list, index, p, &size);
        if (bytes != nullptr) icon.pages.emplace_back(bytes, bytes + size);
    }
    return icon;
}

}  // namespace
}  // namespace tavrin

using namespace tavrin;

extern "C" {

TAVRIN_PLUGIN_EXPORT void KxIcon_GetPlugInProc(TPlugInInfo* info) {
    std::memset(info, 0, sizeof *info);
    tavrin_set_short_string(info->Author, sizeof info->Author, "Tavrin SDK example");
    info->ImportCount = 1;
    info->ExportCount = 1;
    info->Version = TAVRIN_PLUGIN_VERSION;
}

TAVRIN_PLUGIN_EXPORT void KxIcon_GetImportItemData(int32_t, TPlugInItem* item) { FillItem(item, true); }
TAVRIN_PLUGIN_EXPORT void KxIcon_GetExportItemData(int32_t, TPlugInItem* item) { FillItem(item, false); }

TAVRIN_PLUGIN_EXPORT int32_t KxIcon_ImportIconList(const char*, int32_t, tavrin_icon_list* list,
                                                   const char* fileName, int32_t*, char* errorText) {
    return Reported(errorText, [&] {
        if (list->api->version < 1) throw Error(msg::kHostTooOld);
        const Bytes file = ReadFile(fileName);
        // Everything is read before the list is touched: a bad file adds nothing.
        for (const ResIcon& icon : ReadResIcons(file, BaseName(fileName))) {
            const int32_t index = list->api->add_icon(list);
            if (index < 0) throw Error(msg::kOutOfMemory);
            list->api->set_name(list, index, icon.name.c_str());
            for (const Bytes& page : icon.pages)
                list->api->add_page(list, index, page.data(), static_cast<uint32_t>(page.size()));
        }
    });
}

TAVRIN_PLUGIN_EXPORT int32_t KxIcon_ExportIconList(const char*, int32_t, tavrin_icon_list* list, int32_t count,
                                                   const uint16_t* indices, int32_t, int32_t, int32_t,
                                                   const char*, const char* baseName, char* errorText,
                                                   int32_t* exported) {
    return Reported(errorText, [&] {
        *exported = 0;
        std::vector<ResIcon> icons;
        for (int32_t k = 0; k < count && k < TAVRIN_INDEX_BLOCK_SIZE; ++k) {
            if (indices[k] >= list->api->count(list)) throw Error(msg::kExportIconMissing);
            icons.push_back(IconOf(list, indices[k]));
        }
        WriteFileSafely(baseName, WriteResIcons(icons));
        *exported = static_cast<int32_t>(icons.size());
    });
}

// This plug-in has neither an about box nor options: the host shows nothing.
TAVRIN_PLUGIN_EXPORT void KxIcon_AboutForm(void) {}
TAVRIN_PLUGIN_EXPORT void KxIcon_OptionsForm(const char*, int32_t, int32_t) {}

}  // extern "C"
