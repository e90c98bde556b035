// How far a long algorithm has come, and the way to ask it to stop. Everything but `cancel` belongs
// to the thread that runs the algorithm.
#pragma once

#include "Keel/Signal.h"

#include <atomic>
#include <string>

namespace hyUtil {

class Progress {
public:
    using Signal = hyRTB::SignalArg<Progress&>;

    Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress() = default;

    double get() const { return m_value; }
    // The value is limited to 0..1.
    void set(double value);
    void add(double amount) { set(m_value + amount); }

    const std::string& getCaption() const { return m_caption; }
    void setCaption(std::string caption);

    // May be called from any thread.
    void cancel() { m_cancelled = true; }
    // Gives the listeners of the check-cancel signal their turn to cancel first.
    bool cancelled();

    // Lets the child's 0..1 stand for the next `fraction` of this progress. Its captions show here,
    // and cancelling this one cancels it. The tie ends when either dies or the child is detached.
    void subPhase(double fraction, Progress& child);
    void detach();

    Signal& getSigUpdate() { return m_sigUpdate; }
    Signal& getSigCaption() { return m_sigCaption; }
    Signal& getSigCheckCancel() { return m_sigCheckCancel; }

private:
    bool reportsTo(const Progress& other) const;

    double m_value = 0;
    std::string m_caption;
    std::atomic<bool> m_cancelled{false};
    Signal m_sigUpdate;
    Signal m_sigCaption;
    Signal m_sigCheckCancel;
    hyRTB::SignalClient m_childListener;
    std::vector<hyRTB::Connection> m_parentConnections;
    const Progress* m_parent = nullptr; // valid while those connections stand
};

} // namespace hyUtil
