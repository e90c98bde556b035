// A consumer of bytes that arrive piece by piece. One thread at a time feeds a sink; any thread may
// hold it and ask whether it is closed.
#pragma once

#include "Keel/Reference.h"
#include "Keel/Thread/Buffer.h"

#include <atomic>

namespace zoSupport {

class DataSink : public hyThread::ReferenceCount {
public:
    // A closed sink ignores both calls.
    void processData(hy::Reference<hyThread::Buffer> buffer);
    void close(bool completed);

    bool closed() const { return m_state != State::Open; }
    // Whether the stream was closed at its proper end. Already known in onClose().
    bool completed() const { return m_state == State::Completed; }

protected:
    virtual void onProcessData(hy::Reference<hyThread::Buffer> buffer) = 0;
    virtual void onClose() {}

private:
    enum class State { Open, Completed, Abandoned };

    std::atomic<State> m_state{State::Open};
};

} // namespace zoSupport
