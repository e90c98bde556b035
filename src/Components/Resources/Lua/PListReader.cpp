#include "Resources/Loader.h"
#include "Resources/Lua/LuaParser.h"
#include "Resources/Lua/PListFile.h"
#include "Trellis/PropertyList/Convert.h"
#include "Trellis/Services/CallInfo.h"

namespace zoRES {

namespace {

using zoPLST::Array;
using zoPLST::Dictionary;
using zoPLST::Item;

constexpr char kResultKey[] = "zo.PList";

// Null for what a property list cannot hold, such as nil or a plain table.
hy::Reference<Item> itemArgument(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TBOOLEAN:
        return zoPLST::toItem(lua_toboolean(state, index) != 0);
    case LUA_TNUMBER:
        return zoPLST::toItem(lua_tonumber(state, index));
    case LUA_TSTRING:
        return zoPLST::toItem(zoLC::toText(state, index));
    default:
        if (Array* array = zoLC::UserData<Array>::get(state, index))
            return array;
        return zoLC::UserData<Dictionary>::get(state, index);
    }
}

int createDictionary(lua_State* state)
{
    const auto dictionary = hy::make<Dictionary>();
    for (int key = 1; key < lua_gettop(state); key += 2) {
        size_t length = 0;
        const char* text = luaL_checklstring(state, key, &length);
        dictionary->insert({text, length}, itemArgument(state, key + 1));
    }
    return returnObject(state, dictionary);
}

int createArray(lua_State* state)
{
    const auto array = hy::make<Array>();
    for (int index = 1; index <= lua_gettop(state); ++index)
        array->insert(itemArgument(state, index));
    return returnObject(state, array);
}

int createPList(lua_State* state)
{
    return returnFileResult(state, itemArgument(state, 1), kResultKey);
}

} // namespace

hy::Reference<Item> readPListProperties(const hyString::IString& path)
{
    LuaParser parser(zoSupport::ci().find<Loader>());
    parser.addConstructor<Dictionary>("zoFnc.PListDictionary", "dict", createDictionary);
    parser.addConstructor<Array>("zoFnc.PListArray", "array", createArray);
    parser.addConstructor<Item>("zoFnc.PList", "plist", createPList);
    return parser.parse<Item>(path, kResultKey);
}

} // namespace zoRES
