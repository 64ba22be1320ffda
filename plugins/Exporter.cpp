/*
 * Checks an export request, then hands it to the format's Write, counting each icon written
 * through ExportProgress.
 */
#include "Exporter.h"

#include "model/IconList.h"
#include "platform/Error.h"
#include "platform/IndexError.h"
#include "platform/Messages.h"

#include <numeric>

namespace tavrin {

void RequireExportCount(int count) {
    if (count > kMaxExportIcons) throw Error(msg::TooManyToExport(kMaxExportIcons));
}

std::vector<int> AllPositions(int count) {
    // A negative count gives an empty vector.
    std::vector<int> positions(static_cast<size_t>(std::max(count, 0)));
    std::iota(positions.begin(), positions.end(), 0);
    return positions;
}

ExportResult Exporter::Export(const ExportRequest& request) const {
    // Clamping to kMaxExportIcons + 1 keeps the count inside int while still going over the limit
    // when there are too many positions.
    RequireExportCount(static_cast<int>(std::min<size_t>(request.positions.size(), kMaxExportIcons + 1)));
    for (const int position : request.positions)
        if (position < 0 || position >= request.icons.Count()) throw IndexError(position);
    ExportProgress progress(request.iconWritten);
    Write(request, progress);
    return {progress.Written()};
}

}  // namespace tavrin
