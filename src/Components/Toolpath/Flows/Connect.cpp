#include "Toolpath/Flows/Connect.h"

#include "Keel/Thread/ThreadPool.h"
#include "Toolpath/Debug/Log.h"
#include "Toolpath/Flows/WorkAhead.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace zoTLP {

namespace {

// A layer laid out for ordering holds copies of its pieces and its obstacles, and every batch lays
// out its own. Ordering a layer takes longer than laying one out, so this many keep ahead of it:
// the one that is ordered meanwhile, and the one after.
constexpr std::size_t kLayersPreparedAhead = 2;
// A batch with this many layers to order after the current one is likely to finish last.
constexpr std::size_t kLayersLeftInALongBatch = 2;
// A layer of fewer pieces is ordered in less time than it takes the pool to move its workers over.
constexpr std::uint64_t kPiecesWorthAPriority = 256;

} // namespace

// A layer's move classifier and graph do not depend on where it starts: they are made on the pool
// while the layer before is ordered, and only the ordering waits for that layer's end. Its first
// order is quickly made, and the last piece of that order stays last: the next layer is ordered
// meanwhile from where that piece ends, and again in the few cases where the layer ends elsewhere.
//
// The batches are ordered side by side, and they share the pool for the lists that improving an
// order makes. The more layers a batch has left, the more waits on the lists of its current one:
// those of a long batch go first, as the others would otherwise hold it up, and those of the last
// layer of a batch go last.
void Connect::Batch::connectBatch(ConnectToolpaths connector,
                                  std::vector<std::promise<ToolpathGroup>>& connected)
{
    std::deque<hyUtil::Job<PreparedLayer>> prepared;
    std::size_t nextToPrepare = 0;
    // The layer after the current one, once it is laid out, and the job that orders it from
    // `guessedStart`. The job goes first, as it works on the layer.
    std::optional<PreparedLayer> next;
    ToolpathPoint guessedStart;
    std::optional<hyUtil::Job<void>> ordering;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        try {
            for (; nextToPrepare < std::min(layers.size(), i + 1 + kLayersPreparedAhead);
                 ++nextToPrepare) {
                prepared.emplace_back(workAheadPool(),
                                      [&connector, &regions = regions[nextToPrepare + 1],
                                       layer = std::move(layers[nextToPrepare])]() mutable {
                                          return connector.prepare(std::move(layer), regions);
                                      });
            }
            const auto takePrepared = [&] {
                PreparedLayer layer = prepared.front().get();
                prepared.pop_front();
                return layer;
            };
            if (ordering) {
                // A job that has not started is dropped. After a wrong guess, `connect` orders the
                // layer again.
                if (connector.startsAt(guessedStart))
                    ordering->get();
                ordering.reset();
            }
            PreparedLayer layer = next ? *std::exchange(next, std::nullopt) : takePrepared();

            connector.order(layer);
            const std::optional<ToolpathPoint> end = connector.likelyEnd(layer);
            if (end && !prepared.empty() && prepared.front().isDone()) {
                next = takePrepared();
                ConnectToolpaths fromEnd = connector;
                guessedStart = fromEnd.startPoint = *end;
                ordering.emplace(workAheadPool(),
                                 [fromEnd = std::move(fromEnd), &next]() { fromEnd.order(*next); });
            }
            connected[i].set_value(connector.connect(std::move(layer), regions[i + 1], regions[i],
                                                     hyUtil::ThreadPool::get(priorityOf(i))));
        } catch (...) {
            for (; i < layers.size(); ++i)
                connected[i].set_exception(std::current_exception());
        }
    }
}

hyUtil::ThreadPool::Priority Connect::Batch::priorityOf(std::size_t layer) const
{
    using Priority = hyUtil::ThreadPool::Priority;
    const std::size_t left = layers.size() - (layer + 1);
    if (sizes[layer] < kPiecesWorthAPriority)
        return Priority::Normal;
    if (left >= kLayersLeftInALongBatch)
        return Priority::High;
    return left == 0 ? Priority::Low : Priority::Normal;
}

// A batch on its way, shared by the readers of its layers. The job is destroyed first: it waits for
// a batch that is being connected and drops one that is not, before what the batch works on goes.
struct Connect::Started {
    Batch batch;
    std::vector<std::promise<ToolpathGroup>> connected;
    std::optional<hyUtil::Job<void>> job;
};

// A batch was connected from the common start, but the nozzle comes to it from where the batch
// before it ended: the first travel of its first layer that is not empty starts there, and is typed
// again against the outlines of the layer below and its own. The reader takes the layers in order,
// so each batch sees where the last one ended.
class Connect::Seam {
public:
    void join(ToolpathGroup& layer, bool startsBatch, const std::vector<Region>& regionsBelow,
              const std::vector<Region>& regions)
    {
        m_atBatchStart |= startsBatch;
        if (layer.empty())
            return;
        Toolpath& travel = layer[0];
        if (std::exchange(m_atBatchStart, false) && m_end && travel.isRapid()) {
            travel[0] = *m_end;
            typeFirstTravel(layer, regionsBelow, regions);
        }
        m_end = layer.getLastToolpath().getLastPoint();
    }

private:
    std::optional<ToolpathPoint> m_end;
    bool m_atBatchStart = false;
};

Connect::Connect(ConnectToolpaths start, std::int32_t numRaftLayers)
    : m_start(std::move(start)), m_numRaftLayers(numRaftLayers), m_seam(std::make_shared<Seam>())
{}

void Connect::iterate(QZFlow::Output<ConnectedLayer> out)
{
    TP_LOG("CONNECT", 1) << "\nConnect()\n";
    while (!atEnd<0>() && wantsAnotherBatch()) {
        auto started = std::make_shared<Started>();
        started->batch = cutBatch();
        started->connected.resize(started->batch.layers.size());
        started->job.emplace(workAheadPool(),
                             [&batch = started->batch, &connected = started->connected,
                              start = m_start] { batch.connectBatch(start, connected); });
        m_started.push_back(std::move(started));
    }

    // Handing on one batch at a time keeps the pool at work while the reader deals with it. The
    // reader of a layer connects its batch itself if no thread of the pool has started on it.
    while (!m_started.empty()) {
        const std::shared_ptr<Started> started = std::move(m_started.front());
        m_started.pop_front();
        for (std::size_t i = 0; i < started->connected.size(); ++i) {
            auto layer = [started, i, seam = m_seam,
                          connected = started->connected[i].get_future()]() mutable {
                started->job->runUnlessStarted();
                ToolpathGroup group = connected.get();
                const std::vector<std::vector<Region>>& regions = started->batch.regions;
                seam->join(group, i == 0, regions[i], regions[i + 1]);
                return group;
            };
            *out++ = ConnectedLayer(std::async(std::launch::deferred, std::move(layer)));
        }
        if (workAheadPool())
            break;
    }
}

// While the oldest batch is ready and another is under way, one more would only take memory.
bool Connect::wantsAnotherBatch() const
{
    if (m_started.size() > 1 && m_started.front()->job->isDone())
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
        batch.sizes.push_back(size);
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

void TakeConnected::iterate(QZFlow::Output<ToolpathGroup> out)
{
    if (atEnd())
        return;
    *out++ = std::move(*QZFlow::Util::FutureGetIter(input()));
    ++input();
}

} // namespace zoTLP
