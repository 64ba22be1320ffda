#pragma once
// The icons of a module as the desktop's icon extraction hands them out:
// one icon per icon group (PE or NE module, through the library reader),
// rendered from the group's page nearest the asked size.

#include "model/IconList.h"
#include "platform/DecodedIcon.h"
#include "platform/ColourAndMask.h"

#include <memory>
#include <string>

namespace tavrin {

class ModuleIcons {
public:
    static constexpr int kLargeSize = 32;
    static constexpr int kSmallSize = 16;

    // Reads the module's icon groups. False (and no icons) when the file
    // cannot be read as a module.
    bool Load(const std::string& fileName);
    int Count() const { return icons_.Count(); }

    // Icon i at the large (32 x 32) or small (16 x 16) size, scaled from its
    // nearest page when it has no page of that size; empty when the page
    // cannot be decoded or i is out of range.
    ColourAndMask Large(int i) const { return Rendered(i, kLargeSize); }
    ColourAndMask Small(int i) const { return Rendered(i, kSmallSize); }
    // Icon i's page nearest the small size, as a platform icon.
    DecodedIcon SmallIcon(int i) const;

private:
    ColourAndMask Rendered(int i, int size) const;
    static ColourAndMask Rendered(const Icon& icon, int size);

    IconList icons_;
};

}  // namespace tavrin
