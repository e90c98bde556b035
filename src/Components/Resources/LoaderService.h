// Creates the one Loader, publishes it and announces it with ReadResourceFilesMsg:
//
//     zoRES::initialize();
//     auto service = zoSupport::addService<zoRES::LoaderService>();
//
// The ImageIO has to be published first.
#pragma once

#include "Resources/Loader.h"
#include "Trellis/Services/Service.h"

#include <functional>

namespace zoRES {

class LoaderService : public zoSupport::Service {
public:
    using Callback = std::function<void(Loader*)>;

    // The callback runs once, when the Loader is published but not yet announced.
    explicit LoaderService(Callback callback = {});

    Loader* get() const { return m_loader.get(); }

    void onAdded() override;
    void onAddInterface(zoSupport::CallInfo& info) override { info.add(get()); }
    void onRemoveInterface(zoSupport::CallInfo& info) override { info.remove(get()); }
    void onDestroy(zoSupport::CallInfo& info) override;

private:
    std::unique_ptr<Loader> m_loader;
    Callback m_callback;
};

} // namespace zoRES
