/*
 * Sorts incoming events into two ways. Motion, hover and the wheel are offered to the focus, or
 * without one to the clients in order, until one returns true. The rest goes to the parser, whose
 * sigParsed leads to onParsed(), which elects a focus at the start of an interaction, delivers the
 * events and gives the focus up at the end. Since a callback may change the clients, the focus or
 * the parser, each delivery works on its own list of clients, and state that is needed later is
 * read beforehand.
 */
#include "Sceneview/Events/Dispatcher.h"

#include "Sceneview/Events/MapEvent.h"
#include "Sceneview/Events/PrintEvent.h"
#include "Sceneview/Events/Trace.h"
#include "Trellis/Services/Domain.h"

namespace zoEV {

using zoSupport::Context;
using zoSupport::ContextMode;

namespace {

zoSupport::Domain* domain()
{
    return zoSupport::ci().find<zoSupport::Domain>();
}

// Makes one of the interaction calls, with the event in the form that the client understands.
template <class Result>
Result present(Client& client, Result (Client::*call)(InteractionType, const Event&),
               MapEvent& event)
{
    // Decided for each client, so that one MapEvent can serve clients of both kinds within a
    // delivery.
    const bool map = !client.isMultiTouchEnabled();
    return (client.*call)(event.type(map), event.event(map));
}

bool accepts(Client& client, InteractionType type, const Event& event)
{
    MapEvent mapped(event, type);
    return present(client, &Client::acceptInteraction, mapped);
}

// Of each run of mouse moves only the last is worth handling.
Events coalesced(const Events& events)
{
    Events kept;
    for (const auto& event : events) {
        // Move 1, Move 2, Press, Move 3 becomes Move 2, Press, Move 3. A list that is not empty
        // stays so, which onParsed() needs when it takes the front.
        if (event->getType() == EventType::MouseMove && !kept.empty() &&
            kept.back()->getType() == EventType::MouseMove)
            kept.pop_back();
        kept.push_back(event);
    }
    return kept;
}

} // namespace

// The clients of one delivery. The entry of a client that is removed meanwhile becomes null.
class Dispatcher::Recipients {
public:
    Recipients(Dispatcher& dispatcher, std::vector<Client*> clients)
        : m_dispatcher(dispatcher), m_clients(std::move(clients))
    {
        // The dispatcher keeps this object's address, which is why it cannot be copied.
        m_dispatcher.m_deliveries.push_back(this);
    }
    Recipients(const Recipients&) = delete;
    Recipients& operator=(const Recipients&) = delete;
    // Popping the last entry is right only because deliveries nest: these objects are locals, and
    // the innermost is destroyed first.
    ~Recipients() { m_dispatcher.m_deliveries.pop_back(); }

    auto begin() const { return m_clients.begin(); }
    auto end() const { return m_clients.end(); }
    Client* last() const { return m_clients.back(); }

    void strike(Client* client)
    {
        // Overwrites rather than erases, so that iterators in use stay valid and last() keeps
        // meaning the same place.
        std::replace(m_clients.begin(), m_clients.end(), client, static_cast<Client*>(nullptr));
    }

private:
    Dispatcher& m_dispatcher;
    std::vector<Client*> m_clients;
};

// The way of one kind of event that is part of no interaction.
template <class E>
struct Dispatcher::Route {
    // The handler is asked within a context of this mode. The two texts serve the trace alone.
    bool (Client::*offer)(const E&);
    ContextMode mode;
    const char* toFocus;
    const char* toClient;
};

Dispatcher::Dispatcher()
{
    m_parser.sigParsed.addCallback([this] { onParsed(); });
}

void Dispatcher::dispatch(const Event& event)
{
    print(event);
    const hy::Reference<Event> copy = event.clone();
    switch (event.getType()) {
    case EventType::MouseMotion:
        routeMotion(*copy);
        break;
    case EventType::MouseHover:
        route<MouseEvent>(
            {&Client::mouseHover, ContextMode::Notice, "hover to focus", "hover to client"}, *copy);
        break;
    case EventType::Wheel:
        route<WheelEvent>(
            {&Client::wheel, ContextMode::Command, "wheel to focus", "wheelto client"}, *copy);
        break;
    case EventType::KeyPress:
    case EventType::KeyRelease:
        // The event type is what justifies the cast: events of these two types have to be
        // KeyEvents. The casts in route() rest on the same rule.
        dispatchKey(static_cast<const KeyEvent&>(*copy));
        break;
    default:
        m_parser.add(*copy);
    }
}

void Dispatcher::cancelInteraction()
{
    trace(__func__)("EventDispatcher: cancelInteraction");
    m_parser.cancelInteraction();
}

void Dispatcher::addClient(Client* client, bool front)
{
    m_clients.insert(front ? m_clients.begin() : m_clients.end(), client);
}

void Dispatcher::removeClient(Client* client)
{
    const auto entry = std::find(m_clients.begin(), m_clients.end(), client);
    if (entry == m_clients.end())
        return;
    // Takes out one entry. For a client that was added twice, the first call leaves the other
    // entry and the focus alone, and the second goes on to forgetClient().
    m_clients.erase(entry);
    if (!hy::contains(m_clients, client))
        forgetClient(client);
}

void Dispatcher::forgetClient(Client* client)
{
    hy::erase(m_clients, client);
    // Goes through all the deliveries under way, as an outer one may still have this client ahead
    // of it. The pointer is only compared here, since the call can come from the client's
    // destructor.
    for (Recipients* recipients : m_deliveries)
        recipients->strike(client);
    if (m_focus == client)
        unlockFocus(true);
}

void Dispatcher::lockFocus(Client* client)
{
    m_focus = client;
    m_focusLocked = true;
}

void Dispatcher::unlockFocus(bool clear)
{
    m_focusLocked = false;
    if (clear)
        m_focus = nullptr;
}

template <class E>
void Dispatcher::route(const Route<E>& route, const Event& event)
{
    const Context context(domain(), route.mode);
    // Chosen before the handlers run, because one of them may change the focus.
    const char* const destination = m_focus ? route.toFocus : route.toClient;
    // A copy of the list, so a client that is added by a handler is not asked about this event.
    const Recipients recipients(*this, m_focus ? std::vector{m_focus} : m_clients);
    const auto taker = std::find_if(recipients.begin(), recipients.end(), [&](Client* client) {
        return client && (client->*route.offer)(static_cast<const E&>(event));
    });
    const bool taken = taker != recipients.end();
    if (taken)
        trace("dispatch")("EventDispatcher: %s.", destination);
    // Reads the entry again after the handler has returned: if the client was destroyed in it, the
    // entry has been struck and null is sent.
    sigClient.send(taken ? *taker : nullptr);
}

void Dispatcher::routeMotion(const Event& event)
{
    route<MouseEvent>(
        {&Client::mouseMotion, ContextMode::Passive, "motion to focus", "motion to client"}, event);
}

// Lets the clients see where the mouse is before an interaction and after it.
void Dispatcher::routeMotionAt(const Event& event)
{
    // Events without a mouse position, such as keys, produce no motion.
    if (const auto* mouse = dynamic_cast<const MouseEvent*>(&event)) {
        routeMotion(*hy::make<MouseEvent>(EventType::MouseMotion, 0, 0, mouse->getModifierMask(), 0,
                                          mouse->getPosition(), mouse->getTimestamp()));
    }
}

void Dispatcher::dispatchKey(const KeyEvent& key)
{
    // A locked focus is asked first, and a key that it declines goes no further, apart from the
    // release below. If the key went down before the lock, that release still has to reach the
    // parser.
    if (m_focusLocked && m_focus && !accepts(*m_focus, InteractionType::Keyboard, key)) {
        // The parser waits for the release of every key that it has seen pressed.
        if (key.getType() == EventType::KeyRelease && !key.isRepeat() &&
            m_parser.activeKeys().count(key.getKeyCode()))
            m_parser.add(key);
        return;
    }
    // Repeats bypass the parser. Of a key held down, the first press is offered to it, and the
    // repeats go straight to keyState, as does a first press that it turns down.
    if (key.isRepeat() || !m_parser.add(key))
        route<KeyEvent>({&Client::keyState, ContextMode::Command, "key to focus", "key to client"},
                        key);
}

void Dispatcher::onParsed()
{
    Events events;
    m_parser.stealEvents(events);
    events = coalesced(events);
    const InteractionType type = m_parser.getInteraction();
    // Type and stage are kept in locals, because the callbacks below can move the parser on, for
    // instance by cancelling.
    const Parser::State stage = m_parser.getState();

    if (stage == Parser::State::Started) {
        // Comes before the election, so that without a focus the clients can still all be offered
        // the motion.
        routeMotionAt(*events.front());
        trace(__func__)("EventDispatcher: interaction started: %s", asString(type).c_str());
        if (!m_focusLocked)
            electFocus(type, *events.front());
        deliver(type, events, stage);
    } else if (stage == Parser::State::InProgress) {
        trace(__func__)("EventDispatcher: interaction: %s", asString(type).c_str());
        deliver(type, events, stage);
    } else if (stage == Parser::State::Finished) {
        trace(__func__)("EventDispatcher: interaction finished: %s", asString(type).c_str());
        deliver(type, events, stage);
        // A client that locked the focus during the interaction keeps it past the end. After
        // unlockFocus(false), this is where it is given up.
        if (!m_focusLocked)
            m_focus = nullptr;
        // Follows the release of the focus, so that the motion is offered to the clients in order
        // again and not just to the one that had the interaction.
        routeMotionAt(*events.front());
    }
}

void Dispatcher::electFocus(InteractionType type, const Event& first)
{
    trace(__func__)("EventDispatcher::setFocus: type(%d)", int(type));
    const Recipients recipients(*this, m_clients);
    const auto winner = std::find_if(recipients.begin(), recipients.end(), [&](Client* client) {
        return client && accepts(*client, type, first);
    });
    // If nobody accepts, m_focus is left as it was.
    if (winner == recipients.end())
        return;
    // Null if the winner was destroyed while it was accepting, as its entry has been struck by
    // then.
    m_focus = *winner;
    trace(__func__)("EventDispatcher: setFocus: client(%p)", static_cast<void*>(m_focus));
}

// The parser reports the start and the end of an interaction with one event each.
void Dispatcher::deliver(InteractionType type, const Events& events, Parser::State stage)
{
    // An interaction that no client accepted is not shown to the eavesdroppers either.
    if (!m_focus)
        return;
    // The stage selects the call for the focus alone. Eavesdroppers get continueInteraction even
    // for the first and the last event.
    auto toFocus = &Client::continueInteraction;
    ContextMode mode = ContextMode::ContinueInteraction;
    if (stage == Parser::State::Started) {
        toFocus = &Client::beginInteraction;
        mode = ContextMode::StartInteraction;
    } else if (stage == Parser::State::Finished) {
        toFocus = &Client::endInteraction;
        mode = ContextMode::EndInteraction;
    }

    std::vector<Client*> audience;
    std::copy_if(m_clients.begin(), m_clients.end(), std::back_inserter(audience),
                 [this](Client* client) { return client != m_focus && client->isEavesdropping(); });
    // The focus goes last, where last() finds it. The filter above has left it out, so it is there
    // once even if it eavesdrops or was added twice.
    audience.push_back(m_focus);
    const Recipients recipients(*this, std::move(audience));

    for (const auto& event : events) {
        const Context context(domain(), mode);
        MapEvent mapped(*event, type);
        for (Client* client : recipients) {
            // A client has cancelled the interaction, and its end has been delivered.
            if (m_parser.getState() == Parser::State::Pending)
                return;
            // If the focus has been struck, last() is null and matches no client here, so the
            // remaining eavesdroppers still get their calls.
            if (client)
                present(*client,
                        client == recipients.last() ? toFocus : &Client::continueInteraction,
                        mapped);
        }
        sigClient.send(recipients.last());
    }
}

Tracker::Tracker(Dispatcher& dispatcher)
{
    dispatcher.sigClient.addCallback(m_client, [this](Client* client) {
        // Stores the new client before the signal goes out. Starting from null, the sequence A, A,
        // null, B sends A, null and B.
        if (std::exchange(m_current, client) != client)
            sigClientChanged.send(client);
    });
}

} // namespace zoEV
