#include "Trellis/Cache/KeyData.h"

#include "Keel/Containers.h"
#include "Keel/Hash.h"

#include <cstring>

namespace hyKRCache {

uint64_t KeyData::getTypeHash() const
{
    const char* name = typeid(*this).name();
    return hy::hashfunction(name, std::strlen(name));
}

int KeyData::compare(const KeyData* other) const
{
    if (this == other)
        return 0;
    const int byClass = compareValues<hy::TypeInfo>(typeid(*this), typeid(*other));
    return byClass != 0 ? byClass : onCompare(other);
}

} // namespace hyKRCache
