// The two nodes that connect layers in parallel and hand them on in order.
//
// A layer starts where the one before it ended, so layers are connected in batches, each of which
// starts afresh from the same point and tool; its first travel is then made to leave from where the
// batch before it ended. Where a batch ends depends on the layers alone, which makes the result the
// same for any number of threads.
#pragma once

#include "Keel/Thread/JobPool.h"
#include "Toolpath/Connect/ConnectToolpaths.h"
#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/QZFlow/StoredFuture.h"

#include <deque>
#include <memory>
#include <vector>

namespace zoTLP {

using ConnectedBatch = QZFlow::Util::StoredFuture<std::vector<ToolpathGroup>>;

// Input 0 has one group for each print layer; input 1 has the sliced regions, by model layer.
class Connect : public QZFlow::Algorithm<std::tuple<const ToolpathGroup, const Region>,
                                         std::tuple<ConnectedBatch>> {
public:
    // Every batch is connected by a copy of `start`.
    Connect(ConnectToolpaths start, std::int32_t numRaftLayers);

    void iterate(QZFlow::Output<ConnectedBatch> out);

private:
    struct Batch {
        Batch connectBatch(ConnectToolpaths connector);

        std::vector<ToolpathGroup> layers;
        std::vector<std::vector<Region>> regions; // of the layer before the batch, then of each
    };
    class Seam;

    bool wantsAnotherBatch() const;
    Batch cutBatch();
    std::vector<Region> regionsOf(std::int32_t printLayer);

    ConnectToolpaths m_start;
    std::int32_t m_numRaftLayers;
    std::vector<Region> m_previousRegions;
    std::uint64_t m_maxGroupSize = 0;
    std::deque<hyUtil::Job<Batch>> m_started;
    std::shared_ptr<Seam> m_seam;
};

class FlattenVector
    : public QZFlow::Algorithm<std::tuple<ConnectedBatch>, std::tuple<ToolpathGroup>> {
public:
    void iterate(QZFlow::Output<ToolpathGroup> out);
};

} // namespace zoTLP
