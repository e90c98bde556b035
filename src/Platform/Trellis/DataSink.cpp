/*
 * Forwards buffers while the sink is open; an atomic exchange lets one close() win, so onClose()
 * runs at most once.
 */
#include "Trellis/DataSink.h"

namespace zoSupport {

void DataSink::processData(hy::Reference<hyThread::Buffer> buffer)
{
    if (!closed())
        onProcessData(std::move(buffer));
}

void DataSink::close(bool completed)
{
    State open = State::Open;
    if (m_state.compare_exchange_strong(open, completed ? State::Completed : State::Abandoned))
        onClose();
}

} // namespace zoSupport
