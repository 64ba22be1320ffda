// info: the statistics of a library as its properties dialog shows them.

#include "ReportCommand.h"

#include "model/LibraryStatistics.h"
#include "model/IconList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

namespace tavrin {

namespace cli {

namespace {

// Prints the file's path followed by its indented figures. Counts are grouped by FormatThousands,
// and the formats follow in the order the statistics hold them.
void PrintStatistics(std::ostream& out, const std::string& file, const LibraryStatistics& stats) {
    out << file << "\n"
        << "  Icons total: " << FormatThousands(stats.Icons) << "\n"
        << "  Images total: " << FormatThousands(stats.Images) << "\n"
        << "  Icon size: " << FormatThousands(stats.Size) << " bytes\n"
        << "  Image formats (" << stats.Formats.size() << ")\n";
    for (const ImageFormat& format : stats.Formats) out << "    " << DescribeImageFormat(format) << "\n";
}

// Holds the same figures as the text form, under the keys listed by JsonHelp. images and bytes are
// stored as 64-bit integers.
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

// The statistics of one file, made by a worker; a file found by -r that
// holds no icons gives no entry.
FileReport StatisticsOf(FormatRegistry& registry, const Input& input, bool json) {
    FileReport report;
    IconList list;
    std::ostringstream messages;
    // The loading messages are kept in the report rather than written, so the calling process can
    // print them in input order.
    report.done = LoadInput(registry, input, list, messages);
    report.messages = messages.str();
    // A failed load returns only its messages, with done false. A searched file holding no icons
    // returns done with no entry. A file named on the command line still gets an entry, even when
    // all its figures are zero.
    if (!report.done || (input.searched && list.Count() == 0)) return report;
    const std::string& file = input.path;
    const LibraryStatistics stats = ComputeLibraryStatistics(list);
    if (json) {
        // Compact output puts each file's JSON object on one line.
        report.entry = QJsonDocument(StatisticsJson(file, stats)).toJson(QJsonDocument::Compact).toStdString();
    } else {
        std::ostringstream text;
        PrintStatistics(text, file, stats);
        report.entry = text.str();
    }
    return report;
}

class InfoCommand : public ReportCommand {
public:
    const char* Name() const override { return "info"; }
    CommandHelp Help() const override {
        return {
            "Shows for each FILE the number of icons and image pages, the total size (the bytes\n"
            "of all pages plus the names) and the distinct image formats in order of first\n"
            "occurrence.\n",
            "Exit codes: 0 success, 1 a file failed, 2 bad usage.\n"};
    }

protected:
    const char* JsonHelp() const override {
        return "the same as a JSON array of {file, icons, images, bytes, formats}";
    }
    const char* SameAsOne() const override { return "the figures are the same, in the order of the FILEs"; }
    const char* NeedsFile() const override { return "info needs a file"; }
    // Each file's report is made by StatisticsOf. The text or JSON choice passed in decides the
    // form of the entry.
    FileReport Report(FormatRegistry& registry, const Input& input, bool json) const override {
        return StatisticsOf(registry, input, json);
    }
};

}  // namespace

std::unique_ptr<Command> MakeInfoCommand() { return std::make_unique<InfoCommand>(); }

}  // namespace cli

}  // namespace tavrin
