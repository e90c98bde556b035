/*
 * Feeds hand-made Qt mouse and focus events to the view's input and checks which interactions come
 * out. The events go in through handle(), the input's dispatcher brings them to a recording
 * client, and the client's log of begins and ends is compared with the expected one. Some
 * decisions fall only when a timer fires, so the tests run the event loop between events until
 * enough lines are logged.
 */
#include "Panes/ViewInput.h"

#include "Sceneview/Events/Client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zoEV::InteractionType;

// Takes every mouse interaction and logs its begin and end.
class Recorder : public zoEV::Client {
public:
    explicit Recorder(zoEV::Dispatcher& dispatcher) : zoEV::Client(dispatcher, false, false) {}

    // Accepting everything leaves the choice between click, drag and hold to the recognisers
    // alone.
    bool acceptInteraction(InteractionType, const zoEV::Event&) override { return true; }
    void beginInteraction(InteractionType type, const zoEV::Event&) override
    {
        log.push_back(std::string("begin ") + name(type));
    }
    // Counted apart from the log, so the log can be compared line by line however many moves
    // arrive.
    void continueInteraction(InteractionType, const zoEV::Event&) override { ++continued; }
    void endInteraction(InteractionType type, const zoEV::Event& event) override
    {
        // The event's type is logged too, so a test sees what ended the interaction.
        log.push_back(std::string("end ") + name(type) + " " + zoEV::asString(event.getType()));
    }

    static const char* name(InteractionType type)
    {
        switch (type) {
        case InteractionType::ClickMouse:
            return "click";
        case InteractionType::DragMouse:
            return "drag";
        case InteractionType::PressMouse:
            return "hold";
        default:
            return "other";
        }
    }

    std::vector<std::string> log;
    int continued = 0;
};

class ViewInputTest : public testing::Test {
protected:
    // Qt timers need an application; each case runs in a process of its own.
    static void SetUpTestSuite()
    {
        // QCoreApplication keeps references to argc and argv, so they are static and live as long
        // as it does. Only one instance may exist, hence the check.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "ViewInputTest";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }

    // `button` is the one that changed and `held` the state after the event: a release holds
    // NoButton, and a move changes NoButton.
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        QMouseEvent event(type, at, at, at, button, held, Qt::NoModifier);
        EXPECT_TRUE(input.handle(&event));
    }

    // Runs the event loop until the log has `count` lines, or two seconds have passed.
    void waitFor(size_t count)
    {
        QElapsedTimer clock;
        clock.start();
        // Running out of time is not reported here; the caller's comparison of the log fails
        // instead.
        while (client.log.size() < count && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Declared before the client, which is built on its dispatcher and must be destroyed first.
    zoQ::ViewInput input;
    Recorder client{input.dispatcher()};
};

TEST_F(ViewInputTest, RecognisersTellClickDragAndHoldOnTheQtClock)
{
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {10, 10});
    waitFor(2);
    EXPECT_EQ(client.log,
              (std::vector<std::string>{"begin click", "end click MouseButtonRelease"}));

    // waitFor counts all lines in the log, so the lines of the last gesture must go first.
    client.log.clear();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    for (int x = 20; x <= 80; x += 20)
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {x, 10});
    // Waits with the button still down, so the drag has begun before the release arrives.
    waitFor(1);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {80, 10});
    waitFor(2);
    EXPECT_EQ(client.log, (std::vector<std::string>{"begin drag", "end drag MouseButtonRelease"}));
    EXPECT_GT(client.continued, 0);

    client.log.clear();
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, {10, 10});
    waitFor(1); // only the timers can tell a hold
    EXPECT_EQ(client.log, std::vector<std::string>{"begin hold"});
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, {10, 10});
    waitFor(2);
    EXPECT_EQ(client.log.back(), "end hold MouseButtonRelease");
}

TEST_F(ViewInputTest, ADragCutShortByLostFocusEndsAndTheNextClickArrives)
{
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    for (int x = 20; x <= 80; x += 20)
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {x, 10});
    waitFor(1);
    // No release has been sent: the lost focus alone must end the drag, and the client is told of
    // it as a release.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    input.handle(&out);
    waitFor(2);
    EXPECT_EQ(client.log, (std::vector<std::string>{"begin drag", "end drag MouseButtonRelease"}));

    // The real release comes later, elsewhere; it must not fail the next click.
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {80, 10});
    // Cleared only after the late release, so the log compared below starts with the new click.
    client.log.clear();
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {5, 5});
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {5, 5});
    waitFor(2);
    EXPECT_EQ(client.log,
              (std::vector<std::string>{"begin click", "end click MouseButtonRelease"}));
}

} // namespace
