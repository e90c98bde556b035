#include "Toolpath/Operations/OpsFromToolpaths.h"

namespace zoTLP {

void OpsFromToolpaths::prime(QZFlow::Output<Operation> out)
{
    *out++ = m_factory.printStart(m_layer);
    *out++ = m_factory.layerStart(m_layer);
}

void OpsFromToolpaths::iterate(QZFlow::Output<Operation> out)
{
    if (atEnd()) {
        if (!std::exchange(m_ended, true))
            endJob(out);
        return;
    }

    const Toolpath& toolpath = *input();
    if (toolpath.metadata.layer != m_layer) {
        *out++ = m_factory.layerEnd(m_layer);
        m_layer = toolpath.metadata.layer;
        *out++ = m_factory.layerStart(m_layer);
    }
    *out++ = m_factory.operationFromToolpath(toolpath);
    ++input();
}

void OpsFromToolpaths::endJob(QZFlow::Output<Operation> out)
{
    *out++ = m_factory.layerEnd(m_layer);
    Operation park = m_factory.moveToPark();
    park.layer = m_layer + 1;
    *out++ = std::move(park);
    *out++ = m_factory.printEnd(m_layer + 1);
}

} // namespace zoTLP
