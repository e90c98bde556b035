#include "Toolpath/Flows/Connect.h"

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/WorkAhead.h"

#include <algorithm>
#include <optional>

namespace zoTLP {

namespace {

// A layer laid out for ordering holds copies of its pieces and its obstacles, and every batch lays
// out its own. Ordering a layer takes longer than laying one out, so this many keep ahead of it.
constexpr std::size_t kLayersPreparedAhead = 1;
// A batch with this many layers to order after the current one is likely to finish last.
constexpr std::size_t kLayersLeftInALongBatch = 2;

} // namespace

// A layer's move classifier and graph do not depend on where it starts: they are made on the pool
// while the layer before is ordered, and only the ordering waits for that layer's end.
//
// The batches are ordered side by side, and they share the pool for the lists that improving an
// order makes. Those of a long batch go first, as the others would otherwise hold it up.
Connect::Batch Connect::Batch::connectBatch(ConnectToolpaths connector)
{
    std::deque<hyUtil::Job<PreparedLayer>> prepared;
    std::size_t nextToPrepare = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (; nextToPrepare < std::min(layers.size(), i + 1 + kLayersPreparedAhead);
             ++nextToPrepare) {
            prepared.emplace_back(workAheadPool(),
                                  [&connector, &regions = regions[nextToPrepare + 1],
                                   layer = std::move(layers[nextToPrepare])]() mutable {
                                      return connector.prepare(std::move(layer), regions);
                                  });
        }
        PreparedLayer layer = prepared.front().get();
        prepared.pop_front();
        const bool isLong = layers.size() - (i + 1) >= kLayersLeftInALongBatch;
        layers[i] = connector.connect(
            std::move(layer), regions[i + 1], regions[i],
            isLong ? hyUtil::ThreadPool::getUrgent() : hyUtil::ThreadPool::get());
    }
    return std::move(*this);
}

// A batch was connected from the common start, but the nozzle comes to it from where the batch
// before it ended: its first travel starts there, and is typed again against the outlines of the
// layer below and its own. The reader takes the batches in layer order, so each sees where the last
// one ended.
class Connect::Seam {
public:
    std::vector<ToolpathGroup> join(Batch batch)
    {
        std::vector<ToolpathGroup>& layers = batch.layers;
        const auto first = std::find_if(layers.begin(), layers.end(),
                                        [](const ToolpathGroup& layer) { return !layer.empty(); });
        if (first == layers.end())
            return std::move(layers);

        Toolpath& travel = (*first)[0];
        if (m_end && travel.isRapid()) {
            travel[0] = *m_end;
            const std::size_t index = std::size_t(first - layers.begin());
            typeFirstTravel(*first, batch.regions[index], batch.regions[index + 1]);
        }
        const auto last = std::find_if(layers.rbegin(), layers.rend(),
                                       [](const ToolpathGroup& layer) { return !layer.empty(); });
        m_end = last->getLastToolpath().getLastPoint();
        return std::move(layers);
    }

private:
    std::optional<ToolpathPoint> m_end;
};

Connect::Connect(ConnectToolpaths start, std::int32_t numRaftLayers)
    : m_start(std::move(start)), m_numRaftLayers(numRaftLayers), m_seam(std::make_shared<Seam>())
{}

void Connect::iterate(QZFlow::Output<ConnectedBatch> out)
{
    TP_LOG("CONNECT", 1) << "\nConnect()\n";
    while (!atEnd<0>() && wantsAnotherBatch()) {
        m_started.emplace_back(workAheadPool(), [batch = cutBatch(), start = m_start]() mutable {
            return batch.connectBatch(std::move(start));
        });
    }

    // Handing on one batch at a time keeps the pool at work while the reader deals with it.
    while (!m_started.empty()) {
        auto result = [job = std::move(m_started.front()), seam = m_seam]() mutable {
            return seam->join(job.get());
        };
        m_started.pop_front();
        *out++ = ConnectedBatch(std::async(std::launch::deferred, std::move(result)));
        if (workAheadPool())
            break;
    }
}

// While the oldest batch is ready and another is under way, one more would only take memory.
bool Connect::wantsAnotherBatch() const
{
    if (m_started.size() > 1 && m_started.front().isDone())
        return false;
    return m_started.size() < static_cast<std::size_t>(numThreads());
}

// A layer costs about the square of its size, and a batch as much as the largest layer so far.
Connect::Batch Connect::cutBatch()
{
    Batch batch;
    batch.regions.push_back(std::move(m_previousRegions));
    std::uint64_t cost = 0;
    while (!atEnd<0>() && (m_maxGroupSize == 0 || cost < m_maxGroupSize * m_maxGroupSize)) {
        const std::uint64_t size = input<0>()->size();
        m_maxGroupSize = std::max(m_maxGroupSize, size);
        cost += size * size;
        batch.regions.push_back(regionsOf(input<0>()->layer));
        batch.layers.push_back(next<0>());
    }
    m_previousRegions = batch.regions.back();
    return batch;
}

std::vector<Region> Connect::regionsOf(std::int32_t printLayer)
{
    if (printLayer < m_numRaftLayers)
        return {};
    return accumulateRegionsForLayer(input<1>(), inputEnd<1>(), printLayer - m_numRaftLayers);
}

void FlattenVector::iterate(QZFlow::Output<ToolpathGroup> out)
{
    if (atEnd())
        return;
    std::vector<ToolpathGroup> layers = std::move(*QZFlow::Util::FutureGetIter(input()));
    std::move(layers.begin(), layers.end(), out);
    ++input();
}

} // namespace zoTLP
