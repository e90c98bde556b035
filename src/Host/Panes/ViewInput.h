// The input of the 3-D view as the scene's tools and camera see it: Qt events become scene events,
// a dispatcher with the click, drag and hold recognisers decides what each run of them is, and Qt
// timers keep the recognisers' clock. Without recognisers the parser fails every press, so they
// are installed here, before any client can ask for input.
#pragma once

#include "Panes/InputBridge.h"
#include "Sceneview/Events/Dispatcher.h"
#include "Sceneview/Timers/Timers.h"
#include "Trellis/Services/CallInfo.h"

#include <memory>

namespace zoQ {

// One-shot timers and the idle and animation passes, on the Qt event loop.
class QtTimers : public zoEV::Timers {
public:
    QtTimers();
    ~QtTimers() override;

protected:
    std::unique_ptr<zoEV::Timer> onCreate(double timeout) override;
};

class ViewInput {
public:
    // s: a press held this long is a hold; a click or drag is told within this.
    static constexpr double kClickInterval = 0.3;
    static constexpr double kHoldInterval = 0.5;

    // Publishes its timers for as long as it lives, unless another host has published some.
    ViewInput();
    ~ViewInput();

    zoEV::Dispatcher& dispatcher() { return *m_dispatcher; }
    InputBridge& bridge() { return *m_bridge; }
    // True when the event was input and went to the dispatcher.
    bool handle(QEvent* event) { return m_bridge->handle(event); }

private:
    std::unique_ptr<QtTimers> m_timers;
    std::unique_ptr<zoSupport::Published<zoEV::Timers>> m_published;
    std::unique_ptr<zoEV::Dispatcher> m_dispatcher;
    std::unique_ptr<InputBridge> m_bridge;
};

} // namespace zoQ
