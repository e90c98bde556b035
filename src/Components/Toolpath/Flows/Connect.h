// The two nodes that connect layers in parallel and hand them on in order.
//
// A layer starts where the one before it ended, so layers are connected in batches, each of which
// starts afresh from the same point and tool; its first travel is then made to leave from where the
// batch before it ended. Where a batch ends depends on the layers alone, which makes the result the
// same for any number of threads. Each layer is handed on as soon as it is connected.
#pragma once

#include "Keel/Thread/JobPool.h"
#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Connect/ConnectToolpaths.h"
#include "Toolpath/Flows/LayerNodes.h"
#include "Toolpath/QZFlow/StoredFuture.h"

#include <deque>
#include <future>
#include <memory>
#include <vector>

namespace zoTLP {

using ConnectedLayer = QZFlow::Util::StoredFuture<ToolpathGroup>;

// Input 0 has one group for each print layer; input 1 has the sliced regions, by model layer.
class Connect : public QZFlow::Algorithm<std::tuple<const ToolpathGroup, const Region>,
                                         std::tuple<ConnectedLayer>> {
public:
    // Every batch is connected by a copy of `start`.
    Connect(ConnectToolpaths start, std::int32_t numRaftLayers);

    void iterate(QZFlow::Output<ConnectedLayer> out);

private:
    struct Batch {
        // Fulfils the promise of each layer as soon as it is connected, and those of the layers
        // left with the failure of one.
        void connectBatch(ConnectToolpaths connector,
                          std::vector<std::promise<ToolpathGroup>>& connected);
        // Of the lists made for improving the order of a layer.
        hyUtil::ThreadPool::Priority priorityOf(std::size_t layer) const;

        std::vector<ToolpathGroup> layers;
        std::vector<std::uint64_t> sizes;         // of the layers, in pieces
        std::vector<std::vector<Region>> regions; // of the layer before the batch, then of each
    };
    struct Started;
    class Seam;

    bool wantsAnotherBatch() const;
    Batch cutBatch();
    std::vector<Region> regionsOf(std::int32_t printLayer);

    ConnectToolpaths m_start;
    std::int32_t m_numRaftLayers;
    std::vector<Region> m_previousRegions;
    std::uint64_t m_maxGroupSize = 0;
    std::deque<std::shared_ptr<Started>> m_started;
    std::shared_ptr<Seam> m_seam;
};

// The layers themselves, each as soon as it is connected.
class TakeConnected
    : public QZFlow::Algorithm<std::tuple<ConnectedLayer>, std::tuple<ToolpathGroup>> {
public:
    void iterate(QZFlow::Output<ToolpathGroup> out);
};

} // namespace zoTLP
