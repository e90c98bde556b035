/*
 * Starts one system thread that runs either the given function or, without one, the signal.
 */
#include "Keel/Thread/Thread.h"

#include <system_error>

namespace hyThread {

hyUtil::Error Thread::start()
{
    // A thread that has finished stays joinable until `join`, so starting again needs that call
    // first.
    if (m_thread.joinable())
        return {hyUtil::Error::kFailure, "The thread is already started"};
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error& failure) {
        const int code = failure.code().value();
        return {code ? code : hyUtil::Error::kFailure,
                std::string("Cannot start a thread: ") + failure.what()};
    }
    return {};
}

void Thread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void Thread::run()
{
    if (m_function)
        m_function(m_argument);
    else
        sigRun.send(*this);
}

} // namespace hyThread
