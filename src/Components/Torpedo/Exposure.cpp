/*
 * Registers two classes with the reflection database, so that scripts can build a job from a
 * slicing and three property-list items, wrap it in an estimate and read the figures.
 * `setEstimates` is not registered, so the figures are set from C++.
 */
#include "Torpedo/Exposure.h"

#include "Reflection/ExposeClass.h"
#include "Slicer/Declarations.h"
#include "Trellis/PropertyList/Reflection.h"

void zoTPD::initializeReflection(zoRFL::Database* database)
{
    using Value = hy::Reference<zoPLST::Item>;

    zoRFL::ExposeClass<ToolpathGen> job(database);
    job.constructor<const zoSLC::Slicing*, Value, Value, Value>("new");

    zoRFL::ExposeClass<Gcode> estimate(database);
    estimate.constructor<hy::Reference<ToolpathGen>, Value, Value, Value>("new");
    estimate.method("getEstimatedPrintTime", &Gcode::getEstimatedPrintTime);
    estimate.method("getEstimatedMaterialLength", &Gcode::getEstimatedMaterialLength);
    estimate.method("getEstimatedMaterialVolume", &Gcode::getEstimatedMaterialVolume);
}
