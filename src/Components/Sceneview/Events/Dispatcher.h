// Where the host's input enters. Motion, hover, the wheel and keys that no gesture wants go
// straight to one client. All else goes through the gesture parser, and each interaction that it
// recognises goes to the first client that accepts it, which has the focus until the interaction
// ends.
//
// Every delivery runs in a context of the published domain. Callbacks may add, remove and destroy
// clients.
#pragma once

#include "Sceneview/Events/Client.h"
#include "Sceneview/Events/Parser.h"
#include "Sceneview/Events/TextInput.h"

namespace zoEV {

class Dispatcher {
public:
    Dispatcher();

    Parser& parser() { return m_parser; }

    // Clients get copies, so the event may live on the stack.
    void dispatch(const Event& event);
    // For Shift, Ctrl, Alt and Meta on their own.
    void dispatchModifierKey(const KeyEvent& event) { sigModifierKey.send(event); }
    void cancelInteraction();

    // A client that is added twice has to be removed twice. One that is gone loses the focus.
    void addClient(Client* client, bool front);
    void removeClient(Client* client);

    // Gives the client all input until it is unlocked.
    void lockFocus(Client* client);
    // Without `clear` the client keeps the focus until the end of the next interaction.
    void unlockFocus(bool clear);

    // Kept for the host; not owned.
    void setTextInput(TextInput* textInput) { m_textInput = textInput; }
    TextInput* textInput() const { return m_textInput; }

    // After each event: the client that took it, or null.
    hyRTB::SignalArg<Client*> sigClient;
    hyRTB::SignalArg<const KeyEvent&> sigModifierKey;

private:
    friend class Client;
    class Recipients;
    template <class E>
    struct Route;

    void forgetClient(Client* client);

    template <class E>
    void route(const Route<E>& route, const Event& event);
    void routeMotion(const Event& event);
    void routeMotionAt(const Event& event);
    void dispatchKey(const KeyEvent& key);

    void onParsed();
    void electFocus(InteractionType type, const Event& first);
    void deliver(InteractionType type, const Events& events, Parser::State stage);

    std::vector<Client*> m_clients;
    std::vector<Recipients*> m_deliveries; // Those under way, the innermost last.
    Client* m_focus = nullptr;
    bool m_focusLocked = false;
    TextInput* m_textInput = nullptr;
    Parser m_parser;
};

// Tells when input goes to another client than before, for instance to change the cursor.
class Tracker {
public:
    explicit Tracker(Dispatcher& dispatcher);
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    hyRTB::SignalArg<Client*> sigClientChanged;

private:
    Client* m_current = nullptr;
    hyRTB::SignalClient m_client;
};

} // namespace zoEV
