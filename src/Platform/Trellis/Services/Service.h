// A service owns objects, publishes them in the service registry and has work to do once they can
// be found there. The host keeps it in a RunningService, which calls the hooks in their order.
#pragma once

#include "Trellis/Services/CallInfo.h"

#include <memory>
#include <utility>

namespace zoSupport {

class Service {
public:
    virtual ~Service() = default;

    virtual void onAdded() {}
    virtual void onAddInterface(CallInfo& info) = 0;
    virtual void onRemoveInterface(CallInfo& info) = 0;
    virtual void onDestroy(CallInfo&) {}
};

struct StopService {
    void operator()(Service* service) const
    {
        service->onRemoveInterface(ci());
        service->onDestroy(ci());
        delete service;
    }
};

template <class S>
using RunningService = std::unique_ptr<S, StopService>;

template <class S, class... Arguments>
[[nodiscard]] RunningService<S> addService(Arguments&&... arguments)
{
    RunningService<S> service(new S(std::forward<Arguments>(arguments)...));
    service->onAddInterface(ci());
    service->onAdded();
    return service;
}

} // namespace zoSupport
