/*
 * Loads a module from memory with TKxIcl into the given list, returning whether it succeeded, the
 * count it reported and its LastError text. Names returns the list's icon names in list order.
 */
#pragma once
// Reading helpers shared by the reader tests.

#include "formats/UResourceFunction.h"
#include "formats/uICL.h"
#include "model/uIconList.h"

#include <string>
#include <vector>

namespace readers {

struct Loaded {
    bool ok = false;
    int count = -1;
    std::string error;
};

inline Loaded Load(const Bytes& file, TKxIconList& list, const std::string& name = "Tools.icl") {
    TKxIcl icl;
    Loaded r;
    r.ok = icl.LoadFromMemory(file, name, list, r.count);
    r.error = icl.LastError;
    return r;
}

inline std::vector<std::string> Names(const TKxIconList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) names.push_back(list.Items(i).Name());
    return names;
}

}  // namespace readers
