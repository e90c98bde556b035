// The estimates of one filament job.
#pragma once

#include "Torpedo/ToolpathGen.h"

#include <array>

namespace zoTPD {

class Gcode : public hy::ReferenceCount {
public:
    Gcode() = default;
    Gcode(hy::Reference<ToolpathGen> toolpathGen, Document printerType, Document profile,
          Document material);

    void setEstimates(float materialLength, float printTime);

    float getEstimatedPrintTime() const { return m_printTime; }
    float getEstimatedMaterialLength() const { return m_materialLength; }
    // By the diameter of the job's material; 0 without a job.
    float getEstimatedMaterialVolume() const;

private:
    hy::Reference<ToolpathGen> m_toolpathGen;
    std::array<Document, 3> m_documents;
    float m_materialLength = 0; // cm
    float m_printTime = 0;      // s
};

} // namespace zoTPD
