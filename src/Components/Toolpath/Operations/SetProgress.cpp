#include "Toolpath/Operations/SetProgress.h"

#include "Toolpath/Operations/CommandFactory.h"

#include <algorithm>

namespace zoTLP {

void SetProgress::prime(QZFlow::Output<Operation>)
{
    for (auto op = input(); op != inputEnd();)
        ++op;
    m_totalTime = m_jobTime.total();
}

void SetProgress::iterate(QZFlow::Output<Operation> out)
{
    if (atEnd())
        return;
    Operation op = next();
    m_elapsedTime += op.timeDuration().total();
    if (const int percent = percentDone(); percent > m_lastPercent) {
        op.add(CommandFactory::displayProgress(float(percent) / 100));
        m_lastPercent = percent;
    }
    *out++ = std::move(op);
}

int SetProgress::percentDone() const
{
    // A feed rate of 0 makes the total infinite, or not a number.
    if (!std::isfinite(m_totalTime) || m_totalTime <= 0)
        return 0;
    return int(std::round(std::clamp(m_elapsedTime * 100 / m_totalTime, 0.0f, 100.0f)));
}

} // namespace zoTLP
