#include "Toolpath/Operations/SlowOps.h"

#include <algorithm>

namespace zoTLP {

void SlowOps::iterate(QZFlow::Output<Operation> out)
{
    if (atEnd())
        return;
    const int layer = input()->layer;
    const float factor = speedFactor(layer);
    for (; !atEnd() && input()->layer == layer; ++input()) {
        Operation op = input().take();
        if (factor > 0 && factor < 1)
            slow(op, factor);
        m_jobTime += op.timeDuration();
        *out++ = std::move(op);
    }
}

// Looks ahead only until the layer is known to take long enough.
float SlowOps::speedFactor(int layer)
{
    float time = 0;
    for (auto op = input(); time <= m_minLayerTime && op != inputEnd() && op->layer <= layer;
         ++op) {
        if (op->layer == layer)
            time += op->timeDuration().extrudeMoveTime;
    }
    return time < m_minLayerTime ? time / m_minLayerTime : 1;
}

void SlowOps::slow(Operation& op, float factor) const
{
    for (auto& [type, data] : op.commands) {
        if (type == Command::Type::extrudeMove)
            data.feedRate = std::max(data.feedRate * factor, m_minExtrudeSpeed);
    }
}

} // namespace zoTLP
