#pragma once
// The icon library the benchmarks of whole files share: 5,000 icons with 4
// pages each (16, 32 and 48 at 32 bits with random pixels, and a 256 x 256
// PNG page that compresses like a real icon does), about 80 MB, written
// into the temporary folder once per run and removed at the end.

#include "formats/IconLibraryFile.h"
#include "model/IconList.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tavrin::bench {

constexpr int kSampleIcons = 5000;

inline Bytes DibPage(int side, std::mt19937& random) {
    const int colour = side * side * 4;
    const int mask = ((side + 31) / 32) * 4 * side;
    Bytes page(static_cast<size_t>(40 + colour + mask), 0);
    PutU32At(&page[0], 40);
    PutU32At(&page[4], static_cast<uint32_t>(side));
    PutU32At(&page[8], static_cast<uint32_t>(side * 2));
    PutU16At(&page[12], 1);
    PutU16At(&page[14], 32);
    for (size_t i = 40; i < page.size(); ++i) page[i] = static_cast<uint8_t>(random());
    return page;
}

inline Bytes PngPage(int seed) {
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(seed * 37 % 360, 200, 220));
    painter.drawEllipse(16 + seed % 20, 16, 220 - seed % 20, 224);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

struct SampleLibrary {
    std::string path;
    uint64_t size = 0;

    explicit SampleLibrary(const std::string& fileName) {
        path = (std::filesystem::temp_directory_path() / fileName).string();
        std::vector<Bytes> pngs;
        for (int i = 0; i < 64; ++i) pngs.push_back(PngPage(i));
        std::mt19937 random(7);
        IconList list;
        for (int i = 0; i < kSampleIcons; ++i) {
            auto icon = std::make_unique<Icon>();
            icon->SetName("Icon " + std::to_string(i));
            for (int side : {16, 32, 48}) icon->AddImage(DibPage(side, random));
            icon->AddImage(pngs[static_cast<size_t>(i % 64)]);
            list.Add(std::move(icon));
        }
        IconLibraryFile().SaveToFile(path, list);
        size = std::filesystem::file_size(path);
    }
    ~SampleLibrary() { std::filesystem::remove(path); }
    SampleLibrary(const SampleLibrary&) = delete;
    SampleLibrary& operator=(const SampleLibrary&) = delete;
};

}  // namespace tavrin::bench
