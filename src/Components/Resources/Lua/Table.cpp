#include "Resources/Lua/Table.h"

#include "Resources/Library/ImageSet.h"
#include "Scriptwire/UserData.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zoRES {

Table::Table(lua_State* state, int index) : m_state(state), m_index(lua_absindex(state, index))
{
    luaL_checktype(state, index, LUA_TTABLE);
}

// The values are popped by hand: were a guard to do it, a Lua error raised by a metamethod would
// lose its message on the way out.

bool Table::get(const char* field, bool& out) const
{
    const bool acceptable = lua_getfield(m_state, m_index, field) == LUA_TBOOLEAN;
    if (acceptable)
        out = lua_toboolean(m_state, -1);
    lua_pop(m_state, 1);
    return acceptable;
}

bool Table::get(const char* field, int& out) const
{
    double number = 0;
    if (!get(field, number))
        return false;
    out = std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
    return true;
}

bool Table::get(const char* field, double& out) const
{
    lua_getfield(m_state, m_index, field);
    const bool acceptable = lua_isnumber(m_state, -1);
    if (acceptable)
        out = lua_tonumber(m_state, -1);
    lua_pop(m_state, 1);
    return acceptable;
}

bool Table::get(const char* field, std::string& out) const
{
    lua_getfield(m_state, m_index, field);
    const bool acceptable = lua_isstring(m_state, -1);
    if (acceptable)
        out = zoLC::toText(m_state, -1);
    lua_pop(m_state, 1);
    return acceptable;
}

bool Table::get(const char* field, std::vector<double>& out) const
{
    const bool acceptable = lua_getfield(m_state, m_index, field) == LUA_TTABLE;
    if (acceptable)
        getTuple(m_state, -1, out);
    lua_pop(m_state, 1);
    return acceptable;
}

bool Table::get(const char* field, hyLinear::Tuple2T<double>& out) const
{
    std::vector<double> numbers;
    if (!get(field, numbers))
        return false;
    numbers.resize(2);
    out = {numbers[0], numbers[1]};
    return true;
}

bool Table::get(const char* field, ImageSet*& out) const
{
    const bool acceptable = lua_getfield(m_state, m_index, field) == LUA_TUSERDATA;
    if (acceptable)
        out = zoLC::UserData<ImageSet>::get(m_state, -1);
    lua_pop(m_state, 1);
    return acceptable;
}

void getTuple(lua_State* state, int index, std::vector<double>& out)
{
    index = lua_absindex(state, index);
    for (lua_Integer key = 1; lua_geti(state, index, key) != LUA_TNIL; ++key) {
        out.push_back(lua_tonumber(state, -1));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

std::string getContext(lua_State* state, const char* kind)
{
    return Table(state, 1).value<std::string>(kind);
}

} // namespace zoRES
