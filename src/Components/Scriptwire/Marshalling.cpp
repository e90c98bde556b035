/*
 * Converts values between the Lua stack and a reflection stack. readFromLua() feeds a range of Lua
 * values through FromLua into a Writer, and writeToLua() feeds the items of a Reader through ToLua
 * onto the Lua stack. Both recurse into tables, passing enterTable() at every level.
 * ReflectionData makes the callbacks for Lua functions and pushes objects and functions the other
 * way.
 */
#include "Scriptwire/Marshalling.h"

#include "Keel/String.h"
#include "Reflection/Reader.h"
#include "Reflection/Writer.h"
#include "Scriptwire/LuaStack.h"
#include "Scriptwire/ReflectionData.h"
#include "Scriptwire/Registry.h"

#include <cmath>
#include <limits>

namespace zoLC {

using zoRFL::Exception;
using zoRFL::StackType;

namespace {

// Ends the recursion into a table that contains itself.
constexpr int kMaxDepth = 200;

// Depth 0 is the outermost table, so 200 levels pass and the next one throws. Each level reserves
// room anew, since the levels around it still hold their tables, keys or values on the Lua stack.
void enterTable(lua_State* state, int depth)
{
    if (depth >= kMaxDepth)
        throw Exception(hyString::format("Lua table is nested more than %d deep", kMaxDepth));
    reserveStack(state, 2);
}

zoRFL::Handle** toHandleBlock(lua_State* state, int index)
{
    void* const object = toUserData(state, index, registry::kObjectMetatable);
    return static_cast<zoRFL::Handle**>(
        object ? object : toUserData(state, index, registry::kClassMetatable));
}

class FromLua {
public:
    FromLua(lua_State* state, zoRFL::Stack& stack) : m_state(state), m_writer(stack) {}

    // The index is absolute.
    void convert(int index, int depth)
    {
        switch (lua_type(m_state, index)) {
        case LUA_TBOOLEAN:
            return m_writer.writeBool(lua_toboolean(m_state, index));
        case LUA_TNUMBER:
            return m_writer.writeNumber(lua_tonumber(m_state, index));
        case LUA_TSTRING:
            // The raw length keeps zeros inside the string.
            return m_writer.writeString({lua_tostring(m_state, index), lua_rawlen(m_state, index)});
        case LUA_TTABLE:
            return convertTable(index, depth);
        case LUA_TFUNCTION:
            return m_writer.writeFunction(
                ReflectionData::of(m_state).createCallback(m_state, index));
        case LUA_TUSERDATA:
            return m_writer.writeObject(readObject(m_state, index));
        case LUA_TLIGHTUSERDATA:
            throw Exception("Lua light user data cannot be passed");
        case LUA_TTHREAD:
            throw Exception("Lua threads cannot be passed");
        default:
            return m_writer.writeNull();
        }
    }

private:
    void convertTable(int table, int depth)
    {
        enterTable(m_state, depth);
        // Raw, so a __len metamethod has no say. An empty table has no key that fails the test and
        // becomes an array; {10, 20, x = 30} has length 2, but x reads as 0, so it becomes a
        // dictionary with the keys 1, 2 and x.
        const std::size_t length = lua_rawlen(m_state, table);
        if (length <= std::numeric_limits<int>::max() && hasOnlyIndices(table, length))
            convertArray(table, static_cast<int>(length), depth + 1);
        else
            convertDictionary(table, depth + 1);
    }

    bool hasOnlyIndices(int table, std::size_t length) const
    {
        // An early return leaves a key and a value on the stack, which the guard drops.
        const TopGuard guard(m_state);
        for (lua_pushnil(m_state); lua_next(m_state, table); lua_pop(m_state, 1)) {
            const double key = lua_tonumber(m_state, -2); // 0 unless it is, or reads as, a number
            if (!(key >= 1 && key <= static_cast<double>(length) && key == std::trunc(key)))
                return false;
        }
        return true;
    }

    void convertArray(int table, int length, int depth)
    {
        m_writer.startArray(length);
        for (lua_Integer key = 1; key <= length; ++key) {
            lua_geti(m_state, table, key);
            // A nil found here is written as null, so the count given to startArray() still holds.
            convert(lua_gettop(m_state), depth);
            lua_pop(m_state, 1);
        }
        m_writer.endArray();
    }

    // The pairs are taken out first: converting a value can run script code that changes the table.
    void convertDictionary(int table, int depth)
    {
        lua_newtable(m_state);
        const int pairs = lua_gettop(m_state);
        lua_Integer slots = 0;
        for (lua_pushnil(m_state); lua_next(m_state, table);) {
            if (!lua_isstring(m_state, -2))
                throw Exception("Lua table is not array or dictionary");
            // The key is copied because lua_next needs the original on top for its next step. For
            // {a = 1, b = 2} the slots may become a, 1, b, 2: keys at odd places, values at even
            // ones.
            lua_pushvalue(m_state, -2);
            lua_rawseti(m_state, pairs, ++slots);
            lua_rawseti(m_state, pairs, ++slots);
        }

        m_writer.startDictionary(static_cast<int>(slots / 2));
        for (lua_Integer slot = 1; slot < slots; slot += 2) {
            lua_rawgeti(m_state, pairs, slot);
            // Turning a number key into text here changes only the copy on the stack.
            m_writer.writeString(lua_tostring(m_state, -1));
            lua_rawgeti(m_state, pairs, slot + 1);
            convert(lua_gettop(m_state), depth);
            lua_pop(m_state, 2);
        }
        m_writer.endDictionary();
        lua_pop(m_state, 1);
    }

    lua_State* m_state;
    zoRFL::Writer m_writer;
};

class ToLua {
public:
    ToLua(lua_State* state, const zoRFL::Stack& stack) : m_state(state), m_reader(stack) {}

    // Pushes exactly one value for the next item, which the callers rely on when they store it at
    // index -2.
    void pushNext(int depth)
    {
        switch (m_reader.getType()) {
        case StackType::Null:
            m_reader.readNull();
            return lua_pushnil(m_state);
        case StackType::Bool:
            return lua_pushboolean(m_state, m_reader.readBool());
        case StackType::Number:
            return lua_pushnumber(m_state, m_reader.readDouble());
        case StackType::String:
            return pushText(m_state, m_reader.readString());
        case StackType::Object:
            return ReflectionData::of(m_state).pushObject(m_state, m_reader.readObject());
        case StackType::Function:
            return ReflectionData::of(m_state).pushFunction(m_state, m_reader.readFunction());
        case StackType::Array:
            return pushArray(depth);
        case StackType::Dictionary:
            return pushDictionary(depth);
        }
    }

private:
    void pushArray(int depth)
    {
        enterTable(m_state, depth);
        const int length = m_reader.startArray();
        lua_createtable(m_state, length, 0);
        for (lua_Integer key = 1; key <= length; ++key) {
            pushNext(depth + 1);
            // A null item stores nil, which leaves a gap at its key.
            lua_rawseti(m_state, -2, key);
        }
        m_reader.endArray();
    }

    void pushDictionary(int depth)
    {
        enterTable(m_state, depth);
        const int pairs = m_reader.startDictionary();
        lua_createtable(m_state, 0, pairs);
        for (int i = 0; i < pairs; ++i) {
            const std::string key = m_reader.readString();
            pushNext(depth + 1);
            // Here a null value leaves the key absent.
            lua_setfield(m_state, -2, key.c_str());
        }
        m_reader.endDictionary();
    }

    lua_State* m_state;
    zoRFL::Reader m_reader;
};

// Not a TopGuard, which would also sweep away the value of a Lua error that passes through.
template <class Conversion>
void restoreTopOnFailure(lua_State* state, Conversion conversion)
{
    const int top = lua_gettop(state);
    try {
        conversion();
    } catch (const Exception&) {
        // Half-built tables and pending keys go, so the caller finds the stack as it was.
        lua_settop(state, top);
        throw;
    }
}

} // namespace

void readFromLua(lua_State* state, zoRFL::Stack& stack, int first)
{
    reserveStack(state, 0);
    FromLua converter(state, stack);
    restoreTopOnFailure(state, [&] {
        // Made absolute once, because conversions push values: with five on the stack, -2 means 4,
        // so 4 and 5 are converted. Each conversion leaves the top where it was, so the loop ends
        // after the last value.
        for (int index = lua_absindex(state, first); index <= lua_gettop(state); ++index)
            converter.convert(index, 0);
    });
}

void writeToLua(lua_State* state, const zoRFL::Stack& stack)
{
    // Room for all items at once, as they stay on the stack side by side.
    reserveStack(state, stack.numArgs());
    ToLua converter(state, stack);
    restoreTopOnFailure(state, [&] {
        for (int i = 0; i < stack.numArgs(); ++i)
            converter.pushNext(0);
    });
}

// Also true for a userdata whose handle is null; readObject() gives a null object for that one and
// throws for values that fail this test.
bool isObject(lua_State* state, int index)
{
    return toHandleBlock(state, index) != nullptr;
}

zoRFL::Object readObject(lua_State* state, int index)
{
    zoRFL::Handle** const block = toHandleBlock(state, index);
    if (!block)
        zoRFL::throwTypeError("object");
    return *block ? (*block)->getObject() : zoRFL::Object();
}

} // namespace zoLC
