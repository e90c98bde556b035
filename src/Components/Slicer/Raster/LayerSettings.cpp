/*
 * Derives the grid of the layer images from the printer's bed and the image size, with the middle
 * of the bed at zero.
 */
#include "Slicer/Raster/LayerSettings.h"

#include <stdexcept>

namespace zoSLC {

LayerSettings::LayerSettings(const hyUtil::JSON& printerType, const hyUtil::JSON& settings)
    : width(settings["img_width"].getOr(0)), height(settings["img_height"].getOr(0)),
      smoothEdges(settings["antialias_image_boundary"].getOr(false)),
      variableExposure(settings["variable_strength_exposure"].getOr(false))
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("The size of the layer images must be positive");

    const hyUtil::JSON& bedSize = printerType["build_volume"]["bed_size"];
    const double bedWidth = bedSize[0].getOr(0.0);
    origin = {-bedWidth / 2.0, -bedSize[1].getOr(0.0) / 2.0, 0.0};
    // A bed 12 wide with 1200 pixels gives 0.01, and an origin x of -6.
    pixelSize = float(bedWidth / width);
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(pixelSize > 0.0f) || !std::isfinite(pixelSize))
        throw std::invalid_argument("The width of the bed must be positive");
}

} // namespace zoSLC
