// info: the statistics of a library as its properties dialog shows them.

#include "Commands.h"

#include "model/LibraryStatistics.h"
#include "model/IconList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrin {

namespace cli {

const char* const kInfoUsage =
    "Usage: tavrin-cli info [--json] FILE...\n"
    "\n"
    "Shows for each FILE the number of icons and image pages, the total size (the bytes\n"
    "of all pages plus the names) and the distinct image formats in order of first\n"
    "occurrence.\n"
    "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n";

namespace {

void PrintStatistics(std::ostream& out, const std::string& file, const LibraryStatistics& stats) {
    out << file << "\n"
        << "  Icons total: " << FormatThousands(stats.Icons) << "\n"
        << "  Images total: " << FormatThousands(stats.Images) << "\n"
        << "  Icon size: " << FormatThousands(stats.Size) << " bytes\n"
        << "  Image formats (" << stats.Formats.size() << ")\n";
    for (const ImageFormat& format : stats.Formats) out << "    " << DescribeImageFormat(format) << "\n";
}

QJsonObject StatisticsJson(const std::string& file, const LibraryStatistics& stats) {
    QJsonArray formats;
    for (const ImageFormat& f : stats.Formats)
        formats.append(QJsonObject{{"width", f.Width},
                                   {"height", f.Height},
                                   {"bitsPerPixel", f.BitCount},
                                   {"description", QString::fromStdString(DescribeImageFormat(f))}});
    return QJsonObject{{"file", QString::fromStdString(file)},
                       {"icons", stats.Icons},
                       {"images", static_cast<qint64>(stats.Images)},
                       {"bytes", static_cast<qint64>(stats.Size)},
                       {"formats", formats}};
}

}  // namespace

int Info(const CommandContext& context, const std::vector<std::string>& args) {
    bool json = false;
    std::vector<std::string> files;
    for (const std::string& a : args) {
        if (a == "--json") json = true;
        else if (a.size() > 1 && a[0] == '-') return BadUsage(context.err, "unknown option " + a, kInfoUsage);
        else files.push_back(a);
    }
    if (files.empty()) return BadUsage(context.err, "info needs a file", kInfoUsage);

    int result = kSuccess;
    QJsonArray all;
    ProgressBar bar(context.err, static_cast<int>(files.size()), context.errIsTerminal);
    for (const std::string& file : files) {
        IconList list;
        if (Load(context.registry, file, list, bar)) {
            const LibraryStatistics stats = ComputeLibraryStatistics(list);
            if (json) all.append(StatisticsJson(file, stats));
            else PrintStatistics(context.out, file, stats);
        } else {
            result = kFileFailed;
        }
        bar.Step();
    }
    if (json) context.out << QJsonDocument(all).toJson(QJsonDocument::Indented).toStdString();
    return result;
}

}  // namespace cli

}  // namespace tavrin
