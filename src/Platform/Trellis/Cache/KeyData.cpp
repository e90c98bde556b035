/*
 * Orders key data of any classes and hashes a class by its name.
 */
#include "Trellis/Cache/KeyData.h"

#include "Keel/Containers.h"
#include "Keel/Hash.h"

#include <cstring>

namespace hyKRCache {

uint64_t typeHash(const std::type_info& type)
{
    return hy::hashfunction(type.name(), std::strlen(type.name()));
}

int KeyData::compare(const KeyData* other) const
{
    if (this == other)
        return 0;
    // onCompare() may rely on the class of its argument, so differing classes are settled first.
    const int byClass = compareValues<hy::TypeInfo>(typeid(*this), typeid(*other));
    return byClass != 0 ? byClass : onCompare(other);
}

} // namespace hyKRCache
