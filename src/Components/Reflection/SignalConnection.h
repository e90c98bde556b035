// The link between a native signal and a script function. It works while both ends exist: dropping
// the connection detaches it from the signal, and the death of the signal is reported through the
// disconnect function. A connection is made, fired and released on the thread that runs scripts.
#pragma once

#include "Keel/Reference.h"
#include "Keel/Signal.h"
#include "Reflection/Exception.h"
#include "Reflection/Function.h"

#include <functional>
#include <memory>

namespace zoRFL {

class SignalConnection : public hyThread::ReferenceCount {
public:
    SignalConnection();
    ~SignalConnection() override;

    void setSlot(hy::Reference<Function> slot);
    hy::Reference<Function> getSlot() const { return m_slot; }

    // Called when the last functor detaches. It may drop the last reference of the connection.
    void setDisconnectFunc(std::function<void()> disconnect);

    // Hands an error of the slot to the error handler of the slot's database.
    void callHandler(const Exception& exception) const;

    // For the functors that native signals hold.
    hyRTB::SignalClient& client() { return m_client; }
    void functorHasAttached() { ++m_attached; }
    void functorWillDetach();
    int attachedFunctors() const { return m_attached; }

    // A signal that is firing keeps its functors, so these can outlive the connection.
    std::weak_ptr<SignalConnection> watch() const { return m_alive; }

private:
    hyRTB::SignalClient m_client;
    hy::Reference<Function> m_slot;
    std::function<void()> m_disconnect;
    int m_attached = 0;
    std::shared_ptr<SignalConnection> m_alive; // does not own
};

} // namespace zoRFL
