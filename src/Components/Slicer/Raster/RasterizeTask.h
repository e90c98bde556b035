// Makes the layer images of a resin job on the task queue: a render and an encode task a slice.
//
//     auto batch = hyUtil::ThreadedTaskQueue::get().openBatch();
//     batch.add(std::make_unique<RasterizeTask>(slicing, receiver, printerType, settings));
//     batch.run();
#pragma once

#include "Keel/Thread/Buffer.h"
#include "Keel/Thread/TaskQueue.h"
#include "Slicer/Raster/LayerSettings.h"
#include "Slicer/Slicing.h"

#include <functional>

namespace zoSLC {

class RasterizeTask : public hyUtil::ThreadedTask {
public:
    // Called once for each slice, from any thread and in no fixed order, with an 8-bit grey PNG;
    // with null when the slice could not be encoded.
    using Callback = std::function<void(int slice, hy::Reference<hyThread::Buffer> image)>;

    // The slicing must outlive the task. See LayerSettings for the documents, and what throws.
    RasterizeTask(const Slicing* slicing, Callback callback, const hyUtil::JSON& printerType,
                  const hyUtil::JSON& settings);

    void execute() override {}
    std::unique_ptr<ThreadedTask> postExecute(int index) override;

private:
    const Slicing* m_slicing;
    LayerSettings m_settings;
    Callback m_callback;
};

} // namespace zoSLC
