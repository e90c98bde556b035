/*
 * Gathers regions of several layers, or outlines grown from them, into one group and unites it, so
 * that overlapping shapes become single pieces.
 */
#include "Toolpath/Flows/Outline.h"

#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/LayerGeometry.h"

namespace zoTLP {

void Outline::iterate(QZFlow::Output<Region> out)
{
    std::vector<Region> firstLayers;
    while (!atEnd() && input()->layer < m_numLayers)
        firstLayers.push_back(next());
    // The call after the one that emits finds no first layers left, so it reads off the rest and
    // the footprint comes out once.
    if (firstLayers.empty()) {
        drain();
        return;
    }

    const ToolpathGroup loops(std::move(firstLayers));
    const auto isKept = [this](const Toolpath& loop) { return m_keepHoles || !loop.isHole(); };
    for (Region& piece : filterToolpaths(unite(loops), isKept)) {
        piece.layer = 0;
        for (Toolpath& loop : piece.toolpaths)
            loop.metadata = ToolpathMetadata();
        TP_LOG("TPFLOW", 1) << "Outline: layer=" << piece.layer << " input=" << loops.size()
                            << " output=" << piece.toolpaths.size() << '\n';
        *out++ = std::move(piece);
    }
}

void OutlineStage::prime(QZFlow::Output<ToolpathGroup>)
{
    ToolpathGroup grown;
    while (!atEnd())
        grown.addToolpaths(next().toolpaths);

    for (Region& piece : unite(grown)) {
        // One id for the whole piece, so its holes share it with their outer loop.
        setAll(piece.toolpaths, &ToolpathMetadata::polygonId, getNextPolygonId());
        m_outline.addToolpaths(std::move(piece.toolpaths));
    }
}

} // namespace zoTLP
