#pragma once
// The built-in exporter of Apple icon files: one NAME.icns per icon.

#include "DesktopIconPages.h"

namespace tavrin {

class IcnsExporter : public DesktopIconExporter {
public:
    IcnsExporter();

protected:
    std::string FormatName() const override { return "An ICNS file"; }
    std::string SizesText() const override;
    bool HoldsSize(int size) const override;
    void WriteIcon(const Icon& icon, const std::map<int, int>& pages, const ExportRequest& request, int number,
                   DesktopExport* state) const override;
};

}  // namespace tavrin
