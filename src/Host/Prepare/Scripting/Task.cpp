#include "Prepare/Scripting/Task.h"

#include <algorithm>

namespace zoPRP {

Task::~Task()
{
    cancel();
}

bool Task::wait(double seconds) const
{
    constexpr double kLongestWait = 1e9; // s; beyond this the clock's arithmetic overflows
    const std::chrono::duration<double> timeout(seconds > 0 ? std::min(seconds, kLongestWait) : 0);
    return m_outcome.wait_for(timeout) == std::future_status::ready;
}

std::string Task::caption() const
{
    const std::lock_guard lock(m_captionMutex);
    return m_caption;
}

// The progress object is the worker's; the script reads these copies.
void Task::watchProgress()
{
    m_progress.getSigUpdate().addCallback([this](auto& progress) { m_fraction = progress.get(); });
    m_progress.getSigCaption().addCallback([this](auto& progress) {
        const std::lock_guard lock(m_captionMutex);
        m_caption = progress.getCaption();
    });
}

} // namespace zoPRP
