#include "Bolt/DataSinkProcessor.h"

#include "Keel/Thread/RunQueue.h"
#include "Resources/ImageIO.h"
#include "Resources/Images/UniqueImageKeyData.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Domain.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace zoBLT {

using SinkRef = hy::Reference<zoSupport::DataSink>;

namespace {

// Drops the processor's last reference to a sink where it runs.
class DeletionTask : public hyThread::Runnable {
public:
    explicit DeletionTask(SinkRef sink) : m_sink(std::move(sink)) {}
    void run() override { m_sink.reset(); }

private:
    SinkRef m_sink;
};

class Op {
public:
    explicit Op(SinkRef sink) : m_sink(std::move(sink)) {}
    virtual ~Op() = default;
    virtual void run() = 0;
    virtual bool isClose() const { return false; }

    const SinkRef& sink() const { return m_sink; }

protected:
    SinkRef m_sink;
};

class ProcessOp : public Op {
public:
    ProcessOp(SinkRef sink, hy::Reference<hyThread::Buffer> buffer)
        : Op(std::move(sink)), m_buffer(std::move(buffer))
    {}

    void run() override
    {
        if (!m_sink->closed())
            m_sink->processData(m_buffer);
    }

private:
    hy::Reference<hyThread::Buffer> m_buffer;
};

class CloseOp : public Op {
public:
    CloseOp(SinkRef sink, hyThread::RunQueue* runQueue, bool completed)
        : Op(std::move(sink)), m_runQueue(runQueue), m_completed(completed)
    {}

    void run() override
    {
        if (!m_sink->closed())
            m_sink->close(m_completed);
        // The reference moves into the task, so that the sink cannot die on the worker while the
        // task is under way; without a run queue it is let go of here.
        if (m_runQueue)
            m_runQueue->post(hy::make<DeletionTask>(std::move(m_sink)));
        else
            m_sink.reset();
    }

    bool isClose() const override { return true; }

private:
    hyThread::RunQueue* m_runQueue;
    bool m_completed;
};

using Ops = hy::vector<std::unique_ptr<Op>>;

} // namespace

class ProcessorImpl {
public:
    explicit ProcessorImpl(hyThread::RunQueue* runQueue) : m_runQueue(runQueue)
    {
        m_thread = std::thread([this] { onThread(); });
    }

    ~ProcessorImpl() { stop(); }

    void addSinkWithSource(hy::Reference<FileReader> reader, SinkRef sink)
    {
        const std::lock_guard lock(m_mutex);
        m_sourcesToAdd[std::move(sink)] = std::move(reader);
        m_condition.notify_one();
    }

    void closeSinkWithSourceAsync(const SinkRef& sink)
    {
        const std::lock_guard lock(m_mutex);
        hy::eraseIf(m_pending, [&](const std::unique_ptr<Op>& op) { return op->sink() == sink; });
        m_pending.push_back(std::make_unique<CloseOp>(sink, m_runQueue, false));
        m_sinksToRemove.push_back(sink);
        m_sourcesToAdd.erase(sink);
        m_condition.notify_one();
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_clearRequested = true;
        m_condition.notify_one();
    }

    void submit(std::unique_ptr<Op> op)
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(op));
        m_condition.notify_one();
    }

    void submitClose(SinkRef sink, bool completed)
    {
        submit(std::make_unique<CloseOp>(std::move(sink), m_runQueue, completed));
    }

    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopRequested = true;
            m_condition.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    bool anySourceDone() const
    {
        for (const auto& [sink, reader] : m_active) {
            if (reader->done())
                return true;
        }
        return false;
    }

    void onThread()
    {
        for (;;) {
            Ops ops = takeRequests();
            if (m_stopped)
                return; // what was not run is discarded with ops
            for (auto& op : ops)
                op->run();
            ops.clear();
            pump();
        }
    }

    // Steps 1 to 4 of a pass, under the mutex: wait for work, then take the requests.
    Ops takeRequests()
    {
        std::unique_lock lock(m_mutex);
        m_condition.wait(lock, [&] {
            return !m_sourcesToAdd.empty() || !m_pending.empty() || !m_sinksToRemove.empty() ||
                   !m_ready.empty() || anySourceDone() || m_stopRequested || m_clearRequested;
        });
        for (const auto& sink : m_sinksToRemove)
            m_active.erase(sink);
        for (auto& [sink, reader] : m_sourcesToAdd)
            m_active[sink] = reader;
        Ops ops = std::move(m_ready);
        m_ready.clear();
        for (auto& op : m_pending)
            ops.push_back(std::move(op));
        m_pending.clear();
        m_sourcesToAdd.clear();
        m_sinksToRemove.clear();
        if (m_clearRequested) {
            hy::eraseIf(ops, [](const std::unique_ptr<Op>& op) { return !op->isClose(); });
            for (const auto& [sink, reader] : m_active)
                ops.push_back(std::make_unique<CloseOp>(sink, m_runQueue, false));
            m_active.clear();
            m_clearRequested = false;
        }
        m_stopped = m_stopRequested;
        return ops;
    }

    // One piece a source, queued for the next pass, which then starts without waiting.
    void pump()
    {
        hy::vector<SinkRef> finished;
        for (auto& [sink, reader] : m_active) {
            if (reader->done()) {
                m_ready.push_back(std::make_unique<CloseOp>(sink, m_runQueue, !reader->failed()));
                finished.push_back(sink);
            } else if (auto piece = reader->readData()) {
                m_ready.push_back(std::make_unique<ProcessOp>(sink, std::move(piece)));
            }
        }
        for (const auto& sink : finished)
            m_active.erase(sink);
    }

    hyThread::RunQueue* m_runQueue;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::map<SinkRef, hy::Reference<FileReader>> m_sourcesToAdd;
    hy::vector<SinkRef> m_sinksToRemove;
    Ops m_pending;
    bool m_clearRequested = false;
    bool m_stopRequested = false;

    // The worker's own; its wait test reads them under the mutex.
    std::map<SinkRef, hy::Reference<FileReader>> m_active;
    Ops m_ready;
    bool m_stopped = false;
};

namespace {

// Forwards to a sink through the processor's worker.
class AsyncDataSink : public zoSupport::DataSink {
public:
    AsyncDataSink(ProcessorImpl* processor, SinkRef target)
        : m_processor(processor), m_target(std::move(target))
    {}

protected:
    void onProcessData(hy::Reference<hyThread::Buffer> buffer) override
    {
        const std::lock_guard lock(m_mutex);
        if (m_target)
            m_processor->submit(std::make_unique<ProcessOp>(m_target, std::move(buffer)));
    }

    void onClose() override
    {
        const std::lock_guard lock(m_mutex);
        if (m_target)
            m_processor->submitClose(std::move(m_target), completed());
        m_target.reset();
    }

private:
    ProcessorImpl* m_processor;
    std::mutex m_mutex; // users on several threads share the target
    SinkRef m_target;
};

} // namespace

DataSinkProcessor::DataSinkProcessor()
{
    auto* domain = zoSupport::ci().find<zoSupport::Domain>();
    m_impl = std::make_unique<ProcessorImpl>(domain ? &domain->getRunQueue() : nullptr);
}

DataSinkProcessor::~DataSinkProcessor() = default;

hy::Reference<zoSupport::DataSink>
DataSinkProcessor::addSink(hy::Reference<zoSupport::DataSink> sink)
{
    return hy::make<AsyncDataSink>(m_impl.get(), std::move(sink));
}

void DataSinkProcessor::addSinkWithSource(hy::Reference<FileReader> reader,
                                          hy::Reference<zoSupport::DataSink> sink)
{
    m_impl->addSinkWithSource(std::move(reader), std::move(sink));
}

void DataSinkProcessor::closeSinkWithSourceAsync(hy::Reference<zoSupport::DataSink> sink)
{
    m_impl->closeSinkWithSourceAsync(sink);
}

void DataSinkProcessor::clear()
{
    m_impl->clear();
}

ImageDataSink::ImageDataSink(const hyString::CString& type)
    : m_type(type), m_bytes(hy::make<hyThread::Buffer>())
{}

void ImageDataSink::onProcessData(hy::Reference<hyThread::Buffer> buffer)
{
    m_bytes = hyThread::mergeBuffers({m_bytes, buffer});
}

hyKRCache::Key<zoRES::ImageKeyData> ImageDataSink::getKey() const
{
    hy::Reference<hyImage::Image> image;
    auto* imageIO = zoSupport::ci().find<zoRES::ImageIO>();
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_bytes->data());
    const auto size = static_cast<unsigned int>(m_bytes->size());
    if (imageIO && m_type == "png")
        image = imageIO->readPNGData(bytes, size);
    else if (imageIO && m_type == "jpg")
        image = imageIO->readJPEGData(bytes, size);
    return zoRES::UniqueImageKey::create(image);
}

} // namespace zoBLT
