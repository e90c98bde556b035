#include "Resources/Images/ImageGenerator.h"

#include "Keel/Containers.h"

#include <cstring>

namespace zoRES {

int ImageGenerator::compare(const ImageGenerator* other) const
{
    const int byClass = hyKRCache::compareValues<hy::TypeInfo>(typeid(*this), typeid(*other));
    return byClass != 0 ? byClass : onCompare(other);
}

hy::Reference<Byte4Image> ImageGenerator::firstImage(const ImageKeys& inputs)
{
    const auto image = inputs.empty() ? nullptr : asByte4(imageOf(inputs.front()));
    return image && image->pixelCount() > 0 ? image : nullptr;
}

namespace detail {

uint64_t hashParameter(const hyUtil::Color& color)
{
    return hyUtil::hashValue(color);
}

uint64_t hashParameter(int number)
{
    return static_cast<uint64_t>(int64_t{number});
}

uint64_t hashParameter(double number)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return static_cast<uint32_t>(bits + 5 * (bits >> 32));
}

} // namespace detail

} // namespace zoRES
