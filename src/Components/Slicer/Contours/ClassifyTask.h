// Classifies the raw paths of many slices on the task queue, with one follow-up task a slice.
#pragma once

#include "Keel/Thread/TaskQueue.h"
#include "Slicer/PathNode.h"

#include <functional>

namespace zoSLC {

class ClassifyTask : public hyUtil::ThreadedTask {
public:
    // Called once for each slice, from any thread and in no fixed order. The tree may be null.
    using Callback = std::function<void(int slice, hy::Reference<PathNode> tree)>;

    // Raw paths that the trees do not reuse are released slice by slice.
    ClassifyTask(std::vector<PathList> slices, Callback callback);

    void execute() override {}
    std::unique_ptr<ThreadedTask> postExecute(int index) override;

private:
    std::vector<PathList> m_slices;
    Callback m_callback;
};

} // namespace zoSLC
