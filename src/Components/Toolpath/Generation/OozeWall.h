// The wall on which two extruders wipe themselves. Each weaves along two sides of a rectangle
// around the whole model, from opposite corners, so that together they enclose it.
#pragma once

#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/Settings/SettingRecords.h"

namespace zoTLP {

// One extruder's wall on one layer, at z = 0, around the settings' bounds, which must be valid.
// Even and odd layers weave in opposite phase.
Toolpath createOozeWall(const OozeWallSettings& settings, bool firstExtruder, bool evenLayer);

// Measures all the regions when it is primed, then emits the walls of every layer but the highest.
class CreateOozeWall : public Stage<Region, ToolpathGroup> {
public:
    explicit CreateOozeWall(OozeWallSettings settings) : m_settings(std::move(settings)) {}

    void prime(QZFlow::Output<ToolpathGroup> out);
    void iterate(QZFlow::Output<ToolpathGroup> out);

private:
    OozeWallSettings m_settings;
    std::int32_t m_layerCounter = 0;
    std::int32_t m_highestLayer = 0;
};

} // namespace zoTLP
