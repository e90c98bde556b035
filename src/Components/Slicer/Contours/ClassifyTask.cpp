/*
 * Hands out one `SliceTask` for each slice through `postExecute`; the task classifies that slice's
 * paths and gives the tree to the shared callback.
 */
#include "Slicer/Contours/ClassifyTask.h"

#include "Slicer/Contours/ClassifyPaths.h"

#include <utility>

namespace zoSLC {
namespace {

class SliceTask : public hyUtil::ThreadedTask {
public:
    SliceTask(PathList paths, int slice, const ClassifyTask::Callback& callback)
        : m_paths(std::move(paths)), m_slice(slice), m_callback(callback)
    {}

    void execute() override
    {
        // The raw paths are let go first: the receiver may pass the tree to another thread.
        auto tree = classifyPaths(std::exchange(m_paths, {}));
        m_callback(m_slice, std::move(tree));
    }

private:
    PathList m_paths;
    int m_slice;
    // Refers to the callback stored in the `ClassifyTask`, which must therefore outlive its
    // follow-up tasks.
    const ClassifyTask::Callback& m_callback;
};

} // namespace

ClassifyTask::ClassifyTask(std::vector<PathList> slices, Callback callback)
    : m_slices(std::move(slices)), m_callback(std::move(callback))
{}

std::unique_ptr<hyUtil::ThreadedTask> ClassifyTask::postExecute(int index)
{
    // An index past the end gives null, and so does a negative one, which the cast makes huge.
    if (size_t(index) >= m_slices.size())
        return nullptr;
    // The paths are moved out, so an index can be asked for only once.
    return std::make_unique<SliceTask>(std::move(m_slices[index]), index, m_callback);
}

} // namespace zoSLC
