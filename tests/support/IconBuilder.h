#pragma once
// A named icon made of the given pages, for tests that fill documents.

#include "model/Icon.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin::testpages {

inline std::unique_ptr<Icon> MakeIcon(const std::string& name, const std::vector<Bytes>& pages) {
    auto icon = std::make_unique<Icon>();
    icon->SetName(name);
    for (const Bytes& page : pages)
        if (!icon->AddImage(page)) throw std::runtime_error("test page refused");
    return icon;
}

}  // namespace tavrin::testpages
