// The base of everything that takes part in undo. A class describes its members in onTransact and
// announces each change before making it:
//
//     void Lamp::onTransact(zoTXN::Serializer& serializer)
//     {
//         serializer.beginScope(this, nullptr);
//         Object::onTransact(serializer);
//         serializer.member(m_aim);
//         serializer.endScope(this);
//     }
//
//     void Lamp::setAim(const hyLinear::Line& aim)
//     {
//         txnWillChange();
//         m_aim = aim;
//     }
//
// An object that is not extant has been destroyed, or rolled back past its creation, but is kept
// because a roll may bring it back. Its recorded members are cleared and its connections blocked.
#pragma once

#include "Keel/Signal.h"

#include <cstdint>
#include <vector>

namespace zoTXN {

class BulletinSet;
class Manager;
class Serializer;

struct ObjectSize {
    uint64_t baseSize = 0;  // bytes; set by Object alone
    uint64_t addedSize = 0; // bytes

    void add(uint64_t bytes) { addedSize += bytes; }
    uint64_t get() const { return baseSize + addedSize; }
};

namespace detail {

class SignalClient : public hyRTB::SignalClient {
public:
    void onExtantModified(bool extant) { setConnectionsBlocked(!extant); }
};

} // namespace detail

// Made with new, and deleted by its manager, which must outlive it.
class Object {
public:
    explicit Object(Manager& manager);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Destroys the object undoably. Afterwards it is either deleted or not extant.
    void txnDestroy();

    bool isTxnExtant() const { return m_extant; }

    // True while the manager is in the middle of destroying or deleting the object.
    bool isTxnLocked() const { return m_locked; }

    uint64_t txnGetSize() const;

    // Notifies even when nothing changes.
    void setTxnExtant(bool extant);

    Manager& txnManager() const { return m_manager; }

    // The manager's transaction ID when the object was last serialized.
    uint64_t txnStamp() const { return m_txnStamp; }

    // Connections made for this client are silent while the object is not extant.
    hyRTB::SignalClient& signalClient() { return m_signalClient; }

protected:
    // Call before changing a recorded member. A change that is not announced is not undone.
    void txnWillChange();

    // Overrides of these call the base.
    virtual void onTxnPreSerialized() {} // a snapshot is about to be taken
    virtual void onTransact(Serializer& serializer);
    virtual void onTxnRestored() {}  // the members are back; other objects' may not be yet
    virtual void onTxnModified() {}  // all objects of the transaction have been rolled
    virtual void onTxnDestroyed() {} // the members are about to be cleared
    virtual void onTxnExtant() {}
    virtual void onTxnGetSize(ObjectSize& size) const;

    // False if the object refuses to be deleted.
    virtual bool txnDelete();

private:
    friend class Algorithm;
    friend class BulletinSet;
    friend class ObjectChecksum;

    detail::SignalClient m_signalClient;
    bool m_extant = true;
    bool m_locked = false;
    uint64_t m_txnSize = 0; // bytes, as counted in the manager's overhead; 0 while extant
    Manager& m_manager;
    uint64_t m_txnStamp = 0;
    std::vector<BulletinSet*> m_namedIn; // the sets that hold a bulletin for this object
};

} // namespace zoTXN
