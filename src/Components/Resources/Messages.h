// What this library broadcasts.
#pragma once

#include "Trellis/Services/Broadcaster.h"

namespace zoRES {

class Loader;

// The Loader is published: time to add catalogs and read resource files.
class ReadResourceFilesMsg : public zoSupport::Message {
public:
    explicit ReadResourceFilesMsg(Loader* loader) : m_loader(loader) {}

    Loader* loader() const { return m_loader; }

private:
    Loader* m_loader;
};

// Every catalog has been read again, so images taken from them are out of date.
class CatalogsReloadedMsg : public zoSupport::Message {
public:
    explicit CatalogsReloadedMsg(Loader* loader) : m_loader(loader) {}

    Loader* loader() const { return m_loader; }

private:
    Loader* m_loader;
};

} // namespace zoRES
