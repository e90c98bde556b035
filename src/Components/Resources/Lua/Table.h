// Typed reads of the fields of a Lua table, for native functions that Lua has called.
#pragma once

#include "Keel/Linear/Tuple.h"

#include <string>
#include <vector>

struct lua_State;

namespace zoRES {

class ImageSet;

class Table {
public:
    // Raises a Lua error unless the argument at the index is a table.
    Table(lua_State* state, int index);

    // Each gives false, and leaves `out` alone, unless the field holds an acceptable value.
    bool get(const char* field, bool& out) const;
    bool get(const char* field, int& out) const; // Truncates toward zero.
    bool get(const char* field, double& out) const;
    bool get(const char* field, std::string& out) const;
    bool get(const char* field, std::vector<double>& out) const; // Appends.
    // A point or a vector. Numbers that the list lacks are 0.
    bool get(const char* field, hyLinear::Tuple2T<double>& out) const;
    // Accepts any userdata; one of another type is null.
    bool get(const char* field, ImageSet*& out) const;

    // The field's value, or a T's default.
    template <class T>
    T value(const char* field) const
    {
        T result{};
        get(field, result);
        return result;
    }

private:
    lua_State* m_state;
    int m_index;
};

// Appends the elements of the table at the index, up to the first nil. What is no number is 0.
void getTuple(lua_State* state, int index, std::vector<double>& out);

// The name that a constructor's first argument, the context table, gives for a kind of object.
std::string getContext(lua_State* state, const char* kind);

} // namespace zoRES
