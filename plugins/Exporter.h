#pragma once
// The exporter contract: chosen icons of a list written to files. An
// exporter keeps no state between calls: Export is const, failures are
// thrown as Error, and every exporter may be called from several threads
// at once (a plug-in's calls are taken one at a time by its library).

#include "RegistryItem.h"
#include "plugins/sdk/tavrin_plugin.h"

#include <QSize>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

class IconList;

// The most icons one export takes (what a plug-in's index block holds).
inline constexpr int kMaxExportIcons = TAVRIN_INDEX_BLOCK_SIZE;

// What an exporter can do, asked without knowing its class.
struct ExportCapabilities {
    bool eachIcon = false;  // writes a file (or folder) per icon into the request's folder
    bool iconList = false;  // writes icons into one file (baseName) or a file per icon
    bool quality = false;   // takes the request's quality (JPEG)
};

struct ExportRequest {
    const IconList& icons;
    std::vector<int> positions = {};  // the icons to write, positions in icons, in export order
    // One page of this size per icon, converted from the nearest page;
    // none: each icon as it is.
    std::optional<QSize> size = {};
    std::string folder = {};          // where a file per icon goes
    std::string baseName = {};        // the prefix of names (library's path), or the one file written
    std::optional<int> quality = {};  // 1 to 100 for this export in place of the saved setting
    // Called after each icon written, for a progress display (a plug-in's
    // icons are reported when it returns).
    std::function<void()> iconWritten = {};
};

struct ExportResult {
    int written = 0;  // icons written: the number of iconWritten calls
};

// Counts the icons written and reports each to the request.
class ExportProgress {
public:
    explicit ExportProgress(const std::function<void()>& report) : report_(report) {}
    void IconWritten() {
        ++written_;
        if (report_) report_();
    }
    int Written() const { return written_; }

private:
    const std::function<void()>& report_;
    int written_ = 0;
};

class Exporter : public RegistryItem {
public:
    virtual ExportCapabilities Capabilities() const = 0;

    // Writes the icons of request. Throws Error: msg::TooManyToExport for
    // more than kMaxExportIcons positions, IndexError for a position outside
    // the list, else what writing met; files written before a failure stay
    // and have been reported through iconWritten.
    ExportResult Export(const ExportRequest& request) const;

protected:
    Exporter() = default;
    // The format's own writing, once the positions are checked.
    virtual void Write(const ExportRequest& request, ExportProgress& progress) const = 0;
};

// Throws Error with the message when count is more than one export takes.
void RequireExportCount(int count);

// Positions 0 .. count - 1: every icon of a list of count.
std::vector<int> AllPositions(int count);

}  // namespace tavrin
