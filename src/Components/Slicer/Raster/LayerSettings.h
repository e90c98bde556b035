// How the slices of a resin job are laid onto its images.
#pragma once

#include "Keel/JSON.h"
#include "Keel/Linear/Point.h"

namespace zoSLC {

struct LayerSettings {
    // Reads "build_volume" / "bed_size" of the printer type, and "img_width", "img_height",
    // "antialias_image_boundary" and "variable_strength_exposure" of the settings. Throws
    // std::invalid_argument when the image's size or the bed's width is missing or not positive.
    LayerSettings(const hyUtil::JSON& printerType, const hyUtil::JSON& settings);

    hyLinear::PointFlt origin; // the centre of the bottom left pixel, at the bed's corner
    int width;                 // pixels
    int height;                // pixels
    float pixelSize;           // cm, along both axes: the bed's width over the image's
    bool smoothEdges;          // a pixel's grey level follows how much of it is covered
    bool variableExposure;     // and then the square root of that
};

} // namespace zoSLC
