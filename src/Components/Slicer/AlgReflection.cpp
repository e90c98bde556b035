/*
 * Registers the slicer class in a reflection database, with `buildSlices` as its method.
 */
#include "Slicer/AlgReflection.h"

#include "Reflection/ExposeClass.h"

namespace zoSLC {

void initializeAlgReflection(zoRFL::Database* database)
{
    zoRFL::ExposeClass<Slicer> slicer(database);
    slicer.method("buildSlices", &Slicer::buildSlices);
}

} // namespace zoSLC
