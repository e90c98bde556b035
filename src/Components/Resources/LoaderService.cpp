/*
 * Owns the Loader from construction, where the ImageIO is looked up, until onDestroy() withdraws
 * and frees it.
 */
#include "Resources/LoaderService.h"

#include "Resources/ImageIO.h"
#include "Resources/Messages.h"

namespace zoRES {

LoaderService::LoaderService(Callback callback)
    : m_loader(std::make_unique<Loader>(zoSupport::ci().find<ImageIO>())),
      m_callback(std::move(callback))
{}

void LoaderService::onAdded()
{
    // The member is emptied before the call, so the callback can't run a second time.
    if (const Callback callback = std::exchange(m_callback, nullptr))
        callback(get());
    zoSupport::broadcast(ReadResourceFilesMsg(get()));
}

void LoaderService::onDestroy(zoSupport::CallInfo& info)
{
    // Has to come before the reset, after which get() returns null.
    onRemoveInterface(info);
    m_loader.reset();
}

} // namespace zoRES
