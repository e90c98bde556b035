/*
 * Derives the build volume from the printer type's JSON and tests boxes against it.
 */
#include "Scene/PrintSetup.h"

namespace zoDMD {

using namespace hyLinear;

Range3d PrintSetup::buildVolume() const
{
    Vector size;
    for (int axis = 0; axis < 3; ++axis) {
        const hyUtil::JSON& value = printerType["build_volume"]["bed_size"][axis];
        if (!value.isNumber() || !(value.get<double>() > 0))
            return {};
        size[axis] = value.get<double>();
    }
    // Centred on the origin and standing on z = 0: sizes 12, 8 and 20 span -6 to 6, -4 to 4 and 0
    // to 20.
    return {{-size.x / 2, -size.y / 2, 0}, {size.x / 2, size.y / 2, size.z}};
}

bool PrintSetup::holds(const Range3d& box) const
{
    return buildVolume().contains(box, kFitTolerance);
}

} // namespace zoDMD
