// The description of an offscreen RGBA frame buffer, and the key by which one is had.
#pragma once

#include "Keel/Reference.h"

namespace hyRen {

struct FBOInfo {
    int width = 1;
    int height = 1;
    bool depth = false;
    bool multisample = false;
};

struct FBOKeyData : hy::ReferenceCount {
    explicit FBOKeyData(const FBOInfo& info) : info(info) {}

    const FBOInfo info;
};

// The device makes the frame buffer when it is first used, and keeps it while the key is held.
using FBOKey = hy::Reference<const FBOKeyData>;

} // namespace hyRen
