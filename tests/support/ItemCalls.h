#pragma once
// One call of an importer or exporter as tests look at it: whether it
// succeeded, the number it gave (icons read or written, also before a
// failure) and the message of the Error it threw.

#include "model/IconList.h"
#include "platform/Error.h"
#include "plugins/Exporter.h"
#include "plugins/Importer.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

struct ItemCall {
    bool ok = false;
    int count = 0;
    std::string error;
};

inline ItemCall ReadIconsWith(const Importer& importer, const std::string& path, IconList& list) {
    ItemCall call;
    try {
        call.count = importer.ReadIcons(path, list);
        call.ok = true;
    } catch (const Error& e) {
        call.error = e.what();
    }
    return call;
}

// Positions empty: every icon of list.
inline ItemCall ExportWith(const Exporter& exporter, const IconList& list, const std::string& folder,
                           const std::string& baseName, std::vector<int> positions = {},
                           std::optional<QSize> size = std::nullopt) {
    ItemCall call;
    ExportRequest request{.icons = list,
                          .positions = positions.empty() ? AllPositions(list.Count()) : std::move(positions),
                          .size = size,
                          .folder = folder,
                          .baseName = baseName,
                          .iconWritten = [&] { ++call.count; }};
    try {
        const ExportResult result = exporter.Export(request);
        call.ok = result.written == call.count;  // the result counts what was reported
    } catch (const Error& e) {
        call.error = e.what();
    }
    return call;
}

}  // namespace tavrin
