// A callback's place in a signal's list, or the node that stands for it in its client's list.
#pragma once

#include "Utility/Function.h"

#include <cstdint>
#include <memory>

namespace orvn {

class ConnectionList;

// Deletes itself, in destroy() or in the unlock() that this had to wait for.
class Connection {
public:
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Keeps the item in its list while a walk stands on it. It has nothing to do with threads.
    void lock() { ++m_lockCount; }
    void unlock();

    // Destroys the partner too.
    void destroy();
    bool isDestroyPending() const { return m_destroyPending; }

    void block() { ++m_blockCount; }
    void unblock() { --m_blockCount; }
    bool isBlocked() const { return m_blockCount > 0; }

    Connection* next() const { return m_next; }
    FunctionBase* callback() const { return m_callback.get(); } // may be null

private:
    friend class ConnectionList;
    friend class SignalBase;

    explicit Connection(std::unique_ptr<FunctionBase> callback) : m_callback(std::move(callback)) {}
    ~Connection() = default;

    void unlink();

    Connection* m_next = nullptr;
    Connection* m_previous = nullptr;
    std::unique_ptr<FunctionBase> m_callback;
    ConnectionList* m_owner = nullptr;
    Connection* m_partner = nullptr;
    uint16_t m_lockCount = 0;
    int16_t m_blockCount = 0;
    bool m_destroyPending = false;
};

// Newest first. It destroys its items when it goes; locked ones are left to their last unlock.
class ConnectionList {
public:
    ConnectionList() = default;
    ConnectionList(const ConnectionList&) = delete;
    ConnectionList& operator=(const ConnectionList&) = delete;
    ~ConnectionList();

    Connection* head() const { return m_head; }
    Connection* pushFront(std::unique_ptr<FunctionBase> callback);

private:
    friend class Connection;

    Connection* m_head = nullptr;
};

} // namespace orvn
