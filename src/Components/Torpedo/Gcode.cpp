/*
 * Keeps a job together with its documents and estimates, and derives the material volume on
 * request from the stored length.
 */
#include "Torpedo/Gcode.h"

#include "Keel/Linear/Scalar.h"

namespace zoTPD {

Gcode::Gcode(hy::Reference<ToolpathGen> toolpathGen, Document printerType, Document profile,
             Document material)
    : m_toolpathGen(std::move(toolpathGen)), m_documents{std::move(printerType), std::move(profile),
                                                         std::move(material)}
{}

void Gcode::setEstimates(float materialLength, float printTime)
{
    m_materialLength = materialLength;
    m_printTime = printTime;
}

float Gcode::getEstimatedMaterialVolume() const
{
    if (!m_toolpathGen)
        return 0;
    // Length times the circle's area, π d² / 4: 100 cm of filament 0.175 cm thick gives about 2.41
    // cm³.
    const double diameter =
        m_toolpathGen->getProjectSettings().getDbl("material.filament_diameter");
    return float(double(m_materialLength) * diameter * diameter * hyLinear::kPi * 0.25);
}

} // namespace zoTPD
