#include "Slicer/Raster/RasterizeTask.h"

#include "Keel/OS/MemoryIOStream.h"
#include "Slicer/Raster/LayerImage.h"

#include <optional>

namespace zoSLC {
namespace {

class CompressTask : public hyUtil::ThreadedTask {
public:
    CompressTask(LayerImage image, int slice, const RasterizeTask::Callback& callback)
        : m_image(std::move(image)), m_slice(slice), m_callback(callback)
    {}

    void execute() override
    {
        hyOS::MemoryIOStream stream;
        const hyUtil::Error error = m_image.writePng(stream);
        m_callback(m_slice, error ? nullptr : hy::make<hyThread::Buffer>(stream.bytes()));
    }

private:
    LayerImage m_image;
    int m_slice;
    const RasterizeTask::Callback& m_callback;
};

class SliceTask : public hyUtil::ThreadedTask {
public:
    SliceTask(const PathNode* root, int slice, const LayerSettings& settings,
              const RasterizeTask::Callback& callback)
        : m_root(root), m_slice(slice), m_settings(settings), m_callback(callback)
    {}

    void execute() override { m_image.emplace(m_root, m_settings); }

    std::unique_ptr<ThreadedTask> postExecute(int index) override
    {
        if (index > 0)
            return nullptr;
        return std::make_unique<CompressTask>(std::move(*m_image), m_slice, m_callback);
    }

private:
    const PathNode* m_root;
    int m_slice;
    const LayerSettings& m_settings;
    const RasterizeTask::Callback& m_callback;
    std::optional<LayerImage> m_image;
};

} // namespace

RasterizeTask::RasterizeTask(const Slicing* slicing, Callback callback,
                             const hyUtil::JSON& printerType, const hyUtil::JSON& settings)
    : m_slicing(slicing), m_settings(printerType, settings), m_callback(std::move(callback))
{}

std::unique_ptr<hyUtil::ThreadedTask> RasterizeTask::postExecute(int index)
{
    if (index >= m_slicing->numSlices())
        return nullptr;
    return std::make_unique<SliceTask>(m_slicing->getSlice(index), index, m_settings, m_callback);
}

} // namespace zoSLC
