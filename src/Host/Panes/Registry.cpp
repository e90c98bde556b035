/*
 * Sets and reads names in the registry that is looked up anew at each call; while none is
 * published, a write is dropped and a read gives a null value.
 */
#include "Panes/Registry.h"

#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Registry.h"

namespace zoQ {
namespace {

zoSupport::Registry* registry()
{
    return zoSupport::ci().find<zoSupport::Registry>();
}

} // namespace

void setRegistryValue_(const QString& name, zoRFL::Value value)
{
    if (zoSupport::Registry* published = registry())
        published->setKey(asCString(name), std::move(value));
}

zoRFL::Value getRegistryValue(const QString& name)
{
    zoSupport::Registry* published = registry();
    return published ? published->getKey(asCString(name)) : zoRFL::Value();
}

} // namespace zoQ
