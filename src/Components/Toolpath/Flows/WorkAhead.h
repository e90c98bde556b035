// How the stages use several cores while the stream graph stays on one thread. A stage reads its
// input some way ahead and hands the geometry of each item to the pool as a job that shares nothing
// writable. It collects the results in input order, and only then draws ids, logs and emits.
#pragma once

#include "Keel/Thread/JobPool.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zoTLP {

// TP_NUM_THREADS, else the number of processors; at least 1. Read once.
int numThreads();

// Null when nothing is to run ahead: with one thread or one processor, and while logging is on, so
// that the log shows each step where the stream asks for it.
hyUtil::JobPool* workAheadPool();

// The same for jobs that much other work waits on, which idle threads take up first.
hyUtil::JobPool* urgentPool();

// How many jobs a stage keeps started.
std::size_t workAheadDepth();

// Runs steps that share nothing writable side by side on the pool, and one after another in the
// order given where nothing runs ahead. A job of a stage uses it for the independent steps of its
// own item, so that the last items of a stage need not run on one core each.
void sideBySide(const std::vector<std::function<void()>>& steps);

template <class Result>
class WorkAhead {
public:
    template <class Function>
    void start(Function function)
    {
        m_jobs.emplace_back(workAheadPool(), std::move(function));
    }

    bool isFull() const { return m_jobs.size() >= workAheadDepth(); }
    // How many jobs may start before it is full.
    std::size_t room() const
    {
        return workAheadDepth() - std::min(m_jobs.size(), workAheadDepth());
    }

    // The result of the oldest job, if there is one.
    std::optional<Result> next()
    {
        if (m_jobs.empty())
            return std::nullopt;
        hyUtil::Job<Result> oldest = std::move(m_jobs.front());
        m_jobs.pop_front();
        return oldest.get();
    }

    // One step of a stage with a job for each input item: `makeJob(item)` returns the function to
    // run and `emit(result)` passes the oldest result on. False when nothing is left.
    template <class Reader, class MakeJob, class Emit>
    bool step(Reader& input, const Reader& end, MakeJob makeJob, Emit emit)
    {
        for (; input != end; ++input) {
            start(makeJob(input.take()));
            if (isFull())
                break;
        }
        std::optional<Result> result = next();
        if (!result)
            return false;
        emit(std::move(*result));
        if (input != end)
            ++input;
        return true;
    }

private:
    std::deque<hyUtil::Job<Result>> m_jobs;
};

} // namespace zoTLP
