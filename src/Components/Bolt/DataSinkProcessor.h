// One worker thread that moves bytes into data sinks: it pumps cached files into sinks 16 KiB at a
// time, in turn over all of them, and lets any thread hand data to a sink that then processes it on
// the worker. Sinks are closed on the worker, and the processor lets go of a closed sink on the
// thread that serves the domain's run queue (on the worker when no domain is registered).
#pragma once

#include "Bolt/FileCache.h"
#include "Resources/Images/ImageKey.h"
#include "Trellis/DataSink.h"

#include <memory>

namespace zoBLT {

class ProcessorImpl;

class DataSinkProcessor {
public:
    // Looks up the domain in the service registry and starts the worker.
    DataSinkProcessor();
    DataSinkProcessor(const DataSinkProcessor&) = delete;
    DataSinkProcessor& operator=(const DataSinkProcessor&) = delete;
    // Operations still queued are discarded without running; their sinks are not closed.
    ~DataSinkProcessor();

    // A sink whose data and close, from any thread, reach the given sink on the worker, in order.
    // It forwards through this processor, so it must not be fed once the processor is gone.
    hy::Reference<zoSupport::DataSink> addSink(hy::Reference<zoSupport::DataSink> sink);
    // Pumps the reader into the sink until the reader is done, then closes the sink, completed
    // unless the file failed. A second call for the same sink replaces its reader.
    void addSinkWithSource(hy::Reference<FileReader> reader,
                           hy::Reference<zoSupport::DataSink> sink);
    // Drops what is still pending for the sink, stops pumping it, and closes it as not completed.
    void closeSinkWithSourceAsync(hy::Reference<zoSupport::DataSink> sink);
    // At the worker's next pass: drops every pending operation but closes, and closes every pumped
    // sink as not completed.
    void clear();

private:
    std::unique_ptr<ProcessorImpl> m_impl;
};

// Gathers an image file, "png" or "jpg" (exactly), and decodes it into an image cache key.
class ImageDataSink : public zoSupport::DataSink {
public:
    explicit ImageDataSink(const hyString::CString& type);

    // A new key at each call; its image is null for another type, for bytes that do not decode, or
    // when no image interface is registered.
    hyKRCache::Key<zoRES::ImageKeyData> getKey() const;

protected:
    void onProcessData(hy::Reference<hyThread::Buffer> buffer) override;

private:
    hyString::CString m_type;
    hy::Reference<hyThread::Buffer> m_bytes;
};

} // namespace zoBLT
