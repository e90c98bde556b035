// Long work on a thread of its own, which a script starts, watches and collects.
#pragma once

#include "Keel/Progress.h"
#include "Reflection/Value.h"

#include <future>
#include <mutex>

namespace zoPRP {

class Task : public hy::ReferenceCount {
public:
    // `work(Progress&)` must use nothing but what it has captured by value. What it returns is
    // converted for the script, on the script's thread, by `result`.
    template <class Work>
    Task(zoRFL::Database* database, Work work)
    {
        watchProgress();
        m_outcome = std::async(std::launch::async, [this, database, work = std::move(work)] {
            auto result = work(m_progress);
            m_progress.set(1);
            return Delivery([database, result = std::move(result)] {
                // Objects cross by address, and the task may go before the script lets go of
                // them: the script gets copies of its own.
                return zoRFL::Value::of(database, zoRFL::impl::scriptCopy(result));
            });
        });
    }
    // Cancels the work and waits for it.
    ~Task() override;

    // True when the work has ended, in whatever way, within this time.
    bool wait(double seconds) const;
    // Waits for the work, and throws what it threw.
    zoRFL::Value result() const { return m_outcome.get()(); }
    void cancel() { m_progress.cancel(); }

    double progress() const { return m_fraction; }
    std::string caption() const;

private:
    using Delivery = std::function<zoRFL::Value()>;

    void watchProgress();

    hyUtil::Progress m_progress;
    std::atomic<double> m_fraction{0};
    mutable std::mutex m_captionMutex;
    std::string m_caption;
    std::shared_future<Delivery> m_outcome; // last: its destructor waits for the thread
};

} // namespace zoPRP
