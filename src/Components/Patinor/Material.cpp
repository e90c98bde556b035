#include "Patinor/Material.h"

#include <functional>
#include <typeindex>

namespace zoMAT {

Material::~Material()
{
    sigDestroyed.send(this);
}

int Material::compare(const Material& other) const
{
    const std::type_index mine = typeid(*this), theirs = typeid(other);
    if (mine < theirs)
        return -1;
    if (theirs < mine)
        return 1;
    return doCompare(other);
}

int Material::doCompare(const Material& other) const
{
    if (this == &other)
        return 0;
    return std::less<const Material*>()(this, &other) ? -1 : 1;
}

} // namespace zoMAT
