#include "Resources/Lua/LuaParser.h"

#include "Resources/Loader.h"
#include "Trellis/Debug.h"

#include <new>

namespace zoRES {

LuaParser::LuaParser(const Loader* loader) : m_loader(loader), m_state(luaL_newstate(), lua_close)
{
    if (!m_state)
        throw std::bad_alloc();
    luaL_openlibs(state());
}

void LuaParser::runAfterSupportScript(const hyOS::Filename& file)
{
    if (m_loader)
        run(m_loader->getRESResourcePath().file(L"Resources.lua"));
    run(file);
}

void LuaParser::run(const hyOS::Filename& file)
{
    const zoLC::TopGuard guard(state());
    if (luaL_dofile(state(), file.utf8().c_str()))
        zoSupport::zo_printf("Lua parse failed: %s\n", zoLC::describeValue(state(), -1).c_str());
}

} // namespace zoRES
