// Typed messages that reach every module which asked for them, synchronously and in a fixed order.
// A module's entry function reads:
//
//     static bool firstTime = true;
//     if (auto* broadcaster = zoSupport::claimFirstTime(firstTime))
//         broadcaster->getSignal<InitializeReflectionMsg>(kPriority).addCallback(&onInitialize);
#pragma once

#include "Keel/Containers.h"
#include "Keel/Signal.h"
#include "Trellis/Services/CallInfo.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace zoSupport {

class Message {
public:
    virtual ~Message() = default;
};

// Handlers run in ascending (unit, module), so a later module can replace what an earlier one set.
struct Priority {
    constexpr Priority(int unit, int module) : unit(unit), module(module) {}

    bool operator<(const Priority& other) const
    {
        return std::tie(unit, module) < std::tie(other.unit, other.module);
    }

    int unit;
    int module;
};

class Broadcaster {
public:
    Broadcaster() = default;
    Broadcaster(const Broadcaster&) = delete;
    Broadcaster& operator=(const Broadcaster&) = delete;
    ~Broadcaster();

    template <class Msg>
    hyRTB::SignalArg<Msg&>& getSignal(Priority priority)
    {
        static_assert(std::is_base_of_v<Message, Msg>);
        std::shared_ptr<void>& signal = m_signals[typeid(Msg)][priority];
        if (!signal)
            signal = std::make_shared<hyRTB::SignalArg<Msg&>>();
        return *static_cast<hyRTB::SignalArg<Msg&>*>(signal.get());
    }

    // Reaches the handlers of exactly the message's static type.
    template <class Msg>
    void broadcast(Msg&& message)
    {
        using Type = std::remove_reference_t<Msg>;
        static_assert(std::is_convertible_v<Type*, Message*>, "handlers take a mutable Message");
        for (const auto& [priority, signal] : m_signals[typeid(Type)])
            static_cast<hyRTB::SignalArg<Type&>*>(signal.get())->send(message);
    }

    // The flag becomes true again when this broadcaster dies and takes the handlers with it, so
    // that the module registers anew with the next one.
    void addFirstTimeFlag(bool* flag) { m_firstTimeFlags.push_back(flag); }

private:
    // Each signal is a hyRTB::SignalArg of a reference to its message type.
    std::map<hy::TypeInfo, std::map<Priority, std::shared_ptr<void>>> m_signals;
    std::vector<bool*> m_firstTimeFlags;
};

// The published broadcaster, if the module with this flag has not registered with it yet; the flag
// is then cleared and handed over. Null otherwise.
Broadcaster* claimFirstTime(bool& flag);

// Through the published broadcaster; without one nobody is listening.
template <class Msg>
void broadcast(Msg&& message)
{
    if (auto* broadcaster = ci().find<Broadcaster>())
        broadcaster->broadcast(message);
}

} // namespace zoSupport
