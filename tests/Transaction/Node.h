// A tracked object for the tests: a number, and a reference to another of its kind.
#pragma once

#include "Transaction/Manager.h"
#include "Transaction/RefCountedObject.h"
#include "Transaction/Serializer.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class Node;

// A manager and the nodes that are allocated in it.
struct World {
    explicit World(bool withChecksum = false)
    {
        // The manager is already constructed here, so the variable is in place for the clear()
        // that follows and not for the manager's constructor.
        if (withChecksum)
            setenv("ZO_TXN_CHECKSUM", "", true);
        manager.clear();
    }
    ~World() { unsetenv("ZO_TXN_CHECKSUM"); }

    // The result is null when an outer level is still open or the manager is disabled.
    hy::Reference<zoTXN::State> transact(const std::function<void()>& change)
    {
        manager.startTransaction();
        change();
        return manager.commitTransaction();
    }

    std::string takeLog() { return std::exchange(log, {}); }

    std::map<int, Node*> nodes; // by id
    int nextId = 1;
    std::string log; // the hooks that were called
    // Declared last, so it is destroyed first, while the map and the log that nodes write to still
    // exist.
    zoTXN::Manager manager;
};

class Node : public zoTXN::RefCountedObject {
public:
    // Reported through onTxnGetSize, so a test can work out the expected overhead exactly.
    static constexpr uint64_t kAddedSize = 100; // bytes

    explicit Node(World& world, int value = 0)
        : RefCountedObject(world.manager), id(world.nextId++), m_world(world), m_value(value)
    {
        m_world.nodes[id] = this;
    }
    ~Node() override { m_world.nodes.erase(id); }

    int value() const { return m_value; }
    Node* link() const { return m_link.get(); }

    void setValue(int value)
    {
        // Must come before the assignment, or the snapshot would hold the new value and undo would
        // restore nothing.
        txnWillChange();
        m_value = value;
    }
    void setLink(Node* link)
    {
        txnWillChange();
        m_link = link;
    }

    const int id;
    // Not passed to the serializer, so snapshots, restoring and clearing leave it alone. Tests use
    // it to make nodes hold one another behind the manager's back.
    hy::Reference<Node> unrecordedLink;
    std::function<void(std::string_view)> onHook;

protected:
    void onTransact(zoTXN::Serializer& serializer) override
    {
        // One sequence serves writing, reading and clearing, so data is read back in the order in
        // which it was written. The overloads at the end of this header handle the two members.
        serializer.beginScope(this, nullptr);
        Object::onTransact(serializer);
        serializer.member(m_value);
        serializer.member(m_link);
        serializer.endScope(this);
    }
    void onTxnGetSize(zoTXN::ObjectSize& size) const override
    {
        size.add(kAddedSize);
        Object::onTxnGetSize(size);
    }
    void onTxnPreSerialized() override { note("snapshot"); }
    void onTxnRestored() override { note("restored"); }
    void onTxnModified() override { note("modified"); }
    void onTxnDestroyed() override { note("destroyed"); }
    // The same hook reports both directions, so the object is asked which one applies.
    void onTxnExtant() override { note(isTxnExtant() ? "extant" : "gone"); }

private:
    void note(std::string_view hook)
    {
        // Logged before onHook runs, so anything that the callback adds to the log comes after its
        // cause.
        m_world.log.append(hook).append(" ");
        if (onHook)
            onHook(hook);
    }

    World& m_world;
    int m_value;
    hy::Reference<Node> m_link;
};

namespace zoTXN {

inline void write(Writer& writer, const int& value)
{
    writer.writeData(&value, sizeof value);
}

inline void read(Reader& reader, int& value)
{
    reader.readData(&value, sizeof value);
}

inline void clear(Clear&, int& value)
{
    // A value that marks a cleared node: random edits use 0 to 999, and new nodes start at 0 by
    // default.
    value = -1;
}

inline void write(Writer& writer, const hy::Reference<Node>& link)
{
    writer.writePtr(link.get());
}

inline void read(Reader& reader, hy::Reference<Node>& link)
{
    // The cast holds because the write above is given links to Node and nothing else.
    link = static_cast<Node*>(reader.readPtr());
}

inline void clear(Clear&, hy::Reference<Node>& link)
{
    // Dropping the link may release the last reference to the next node, and so carry destruction
    // along a chain.
    link = nullptr;
}

} // namespace zoTXN
