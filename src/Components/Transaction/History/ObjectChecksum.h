// An aid for the debugger: a hash of every object's members, and whether the object has reported a
// change since. A valid hash that changes gives away a change that was not announced.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace zoTXN {

class MgrData;
class Object;

class ObjectChecksum {
public:
    struct ObjectData {
        uint32_t hash = 0;
        bool valid = false;
    };

    void onObjectCreated(Object* object) { m_entries[object] = {}; }
    void onObjectModified(Object* object) { m_entries[object].valid = false; }
    void onObjectDeleted(Object* object) { m_entries.erase(object); }
    void invalidateAll();

    // Brings every entry up to date, at the cost of a snapshot of each object. It compares nothing.
    void check(MgrData& data);

    static uint32_t computeHash(MgrData& data, Object* object);

    const std::unordered_map<Object*, ObjectData>& entries() const { return m_entries; }

private:
    std::unordered_map<Object*, ObjectData> m_entries;
};

} // namespace zoTXN
