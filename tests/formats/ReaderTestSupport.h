#pragma once
// Reading helpers shared by the reader tests.

#include "formats/IconOutline.h"
#include "formats/PeResources.h"
#include "formats/IconLibraryFile.h"
#include "formats/PeIconWalker.h"
#include "model/IconList.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrin {

namespace readers {

struct Loaded {
    bool ok = false;
    int count = -1;
    std::string error;
};

// What read gave: its count, or none and the message it raised.
template <class Read>
Loaded Attempt(Read&& read) {
    try {
        return {true, read(), {}};
    } catch (const Error& e) {
        return {false, 0, e.what()};
    }
}

inline std::vector<std::string> Names(const IconList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list[i].Name());
    return names;
}

inline void ExpectSameOutline(const std::vector<IconOutline>& got, const std::vector<IconOutline>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << "icon " << i;
        ASSERT_EQ(got[i].pages.size(), want[i].pages.size()) << "icon " << i;
        for (size_t p = 0; p < got[i].pages.size(); ++p) {
            const PageHeader &a = got[i].pages[p].header, &b = want[i].pages[p].header;
            EXPECT_EQ(got[i].pages[p].size, want[i].pages[p].size);
            EXPECT_EQ(std::tie(a.biWidth, a.biHeight, a.biBitCount, a.biPlanes, a.biClrUsed, a.isPng),
                      std::tie(b.biWidth, b.biHeight, b.biBitCount, b.biPlanes, b.biClrUsed, b.isPng));
        }
    }
}

// The icons of list from position before on are those of want: names,
// pages, and the sizes and headers known before a stored page is read.
inline void ExpectSameIcons(const IconList& list, const IconList& want, int before) {
    ASSERT_EQ(list.Count(), want.Count());
    for (int i = before; i < list.Count(); ++i) {
        const Icon &got = list[i], &expected = want[i];
        EXPECT_EQ(got.Name(), expected.Name());
        ASSERT_EQ(got.PageCount(), expected.PageCount());
        for (int p = 0; p < got.PageCount(); ++p) {
            const auto page = static_cast<uint16_t>(p);
            EXPECT_EQ(got.PageSize(page), expected.PageSize(page));
            const PageHeader &a = got.PageFormat(page), &b = expected.PageFormat(page);
            EXPECT_EQ(std::tie(a.biWidth, a.biHeight, a.biBitCount, a.biPlanes, a.biClrUsed, a.isPng),
                      std::tie(b.biWidth, b.biHeight, b.biBitCount, b.biPlanes, b.biClrUsed, b.isPng));
            EXPECT_EQ(got.Page(page), expected.Page(page)) << "icon " << i << " page " << p;
        }
    }
}

// The thumbnailer's search for a module's first icon (FindPeIcon) finds the
// first icon the PE reader lists, page for page, reading each page from its
// place in the file.
inline void ExpectSameFirstIcon(const std::string& path, const Bytes& file) {
    IconList listed;
    try {
        if (IconLibraryFile().ReadPeLibrary(file, listed) == 0) return;
    } catch (const Error&) {
        return;
    }
    SCOPED_TRACE("first icon found range by range");
    PeResources module;
    module.OpenModuleResources(path);
    std::vector<Bytes> pages;
    FindPeIcon(module, [&](std::span<const PagePlace> places) {
        for (const PagePlace& place : places) {
            const auto bytes = module.Source().Range(place.range.offset, place.range.length).All();
            pages.emplace_back(bytes.begin(), bytes.end());
        }
        return true;
    });
    const Icon& first = listed[0];
    ASSERT_EQ(pages.size(), size_t(first.PageCount()));
    for (int p = 0; p < first.PageCount(); ++p) EXPECT_EQ(pages[size_t(p)], first.Page(uint16_t(p))) << "page " << p;
}

// Reading the file from disk, range by range, must give what reading its
// bytes from memory gave: the same result, message, icons, names and pages,
// whether the pages are read at once or left in the file until needed; and
// its outline must be the outline of those icons.
inline void ExpectSameFromDisk(const Bytes& file, const std::string& name, const IconList& fromMemory, int before,
                               const Loaded& expected) {
    SCOPED_TRACE("read from disk");
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/" + std::filesystem::path(name).filename().string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    for (const bool lazily : {false, true}) {
        SCOPED_TRACE(lazily ? "pages left in the file" : "pages read at once");
        IconList list;
        for (int i = 0; i < before; ++i) list.Add(std::make_unique<Icon>());
        IconLibraryFile icl;
        const Loaded got =
            Attempt([&] { return lazily ? icl.LoadFromFileLazily(path, list) : icl.LoadFromFile(path, list); });
        EXPECT_EQ(got.ok, expected.ok);
        EXPECT_EQ(got.count, expected.count);
        EXPECT_EQ(got.error, expected.error);
        ExpectSameIcons(list, fromMemory, before);
    }
    if (before != 0 || !expected.ok) return;
    ExpectSameFirstIcon(path, file);
    ExpectSameOutline(IconLibraryFile().OutlineFromFile(path), OutlineOf(fromMemory));
}

inline Loaded Load(const Bytes& file, IconList& list, const std::string& name = "Tools.icl") {
    const int before = list.Count();
    IconLibraryFile icl;
    const Loaded r = Attempt([&] { return icl.LoadFromMemory(file, name, list); });
    ExpectSameFromDisk(file, name, list, before, r);
    return r;
}

}  // namespace readers

}  // namespace tavrin
