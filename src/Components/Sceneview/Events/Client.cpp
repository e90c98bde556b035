/*
 * Passes a client's registration, gestures and focus requests on to its dispatcher or to the
 * dispatcher's parser.
 */
#include "Sceneview/Events/Client.h"

#include "Sceneview/Events/Dispatcher.h"

namespace zoEV {

Client::Client(Dispatcher& dispatcher, bool multiTouch, bool front)
    : m_dispatcher(dispatcher), m_multiTouch(multiTouch)
{
    dispatcher.addClient(this, front);
}

Client::~Client()
{
    // Unlike removeClient(), this drops every entry of the client, however often it was added.
    m_dispatcher.forgetClient(this);
}

void Client::pushFrontGesture(hy::Reference<Gesture> gesture)
{
    m_dispatcher.parser().pushFrontGesture(std::move(gesture));
}

void Client::pushFrontGestures(const hy::list<hy::Reference<Gesture>>& gestures)
{
    // Runs backwards because each push goes to the front: for A, B it pushes B and then A, which
    // leaves A first.
    for (auto gesture = gestures.rbegin(); gesture != gestures.rend(); ++gesture)
        pushFrontGesture(*gesture);
}

void Client::removeGesture(const hy::Reference<Gesture>& gesture)
{
    m_dispatcher.parser().removeGesture(gesture);
}

void Client::removeGestures(const hy::list<hy::Reference<Gesture>>& gestures)
{
    for (const auto& gesture : gestures)
        removeGesture(gesture);
}

void Client::lockFocus()
{
    m_dispatcher.lockFocus(this);
}

void Client::unlockFocus(bool clear)
{
    m_dispatcher.unlockFocus(clear);
}

} // namespace zoEV
