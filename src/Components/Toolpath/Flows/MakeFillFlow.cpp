/*
 * Wires a single fill node between input and output, with a selector that picks one of three
 * settings records, read once at setup, for each outline, or returns false to refuse it.
 */
#include "Toolpath/Flows/MakeFillFlow.h"

#include "Toolpath/Flows/GenerateFills.h"

#include <iostream>

namespace zoTLP {

void MakeFillFlow::setup()
{
    const FillSettings solid = constructFillSettings(m_settings, "solid");
    const FillSettings sparse = constructFillSettings(m_settings, "sparse");
    const FillSettings support = constructFillSettings(m_settings, "support");
    const auto selectFillSettings = [=](FillSettings& chosen, const Toolpath& outline) {
        if (outline.isBridge())
            return false; // bridge detection has laid its lines, on support too
        // Support is tested before the region type, so a support outline gets the support settings
        // even if it is also marked sparse or solid.
        if (outline.isSupport())
            chosen = support;
        else if (outline.isRegionSparse())
            chosen = sparse;
        else if (outline.isRegionSolid())
            chosen = solid;
        else
            std::cout << "Invalid toolpath for fill: " << outline;
        return true;
    };

    output().consume(makeNode(QZFlow::AlgoFactory<GenerateFills>(selectFillSettings), input()));
}

} // namespace zoTLP
