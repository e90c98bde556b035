#include "Panes/ViewInput.h"

#include "Sceneview/Events/Gestures/MouseGestures.h"

#include <QPointer>
#include <QTimer>

#include <cmath>

namespace zoQ {

namespace {

// Fires once. The handler may destroy the timer, so nothing of it is touched after sending.
class QtTimer : public zoEV::Timer {
public:
    explicit QtTimer(double timeout) : zoEV::Timer(timeout)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(static_cast<int>(std::ceil(std::max(0.0, timeout) * 1000.0)));
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sigTimer.send(this); });
        m_timer.start();
    }

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

// Runs its passes from a repeating timer while it has functions.
class QtScheduler : public zoEV::FunctionScheduler {
public:
    explicit QtScheduler(int periodMs)
    {
        m_timer.setInterval(periodMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { onExecution(); });
    }

protected:
    void startExecution() override { m_timer.start(); }
    void stopExecution() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

constexpr int kAnimationPeriodMs = 16; // about one frame of a 60 Hz screen

} // namespace

QtTimers::QtTimers()
    : zoEV::Timers(std::make_unique<QtScheduler>(0),
                   std::make_unique<QtScheduler>(kAnimationPeriodMs))
{}

QtTimers::~QtTimers() = default;

std::unique_ptr<zoEV::Timer> QtTimers::onCreate(double timeout)
{
    return std::make_unique<QtTimer>(timeout);
}

ViewInput::ViewInput()
{
    if (!zoSupport::ci().find<zoEV::Timers>()) {
        m_timers = std::make_unique<QtTimers>();
        m_published = std::make_unique<zoSupport::Published<zoEV::Timers>>(*m_timers);
    }
    m_dispatcher = std::make_unique<zoEV::Dispatcher>();
    zoEV::Parser& parser = m_dispatcher->parser();
    parser.pushBackGesture(hy::make<zoEV::ClickMouse>(kClickInterval));
    parser.pushBackGesture(hy::make<zoEV::DragMouse>(kClickInterval));
    parser.pushBackGesture(hy::make<zoEV::PressMouse>(kHoldInterval));
    m_bridge = std::make_unique<InputBridge>(*m_dispatcher);
}

ViewInput::~ViewInput()
{
    // The bridge and the dispatcher may hold timers of the parser: they go first.
    m_bridge.reset();
    m_dispatcher.reset();
}

} // namespace zoQ
