// How an object describes its recorded members. One description serves to take a snapshot, to
// restore from it and to clear the members.
//
// Whoever owns a member's type T supplies, in namespace zoTXN:
//
//     void write(Writer&, const T&);
//     void read(Reader&, T&);
//     void clear(Clear&, T&);
//     size_t getSize(const T&); // for overrides of onTxnGetSize
#pragma once

#include "Transaction/MemberData.h"

namespace zoTXN {

struct IOMethodTable {
    void (*write)(Writer&, const void* member);
    void (*read)(Reader&, void* member);
    void (*clear)(Clear&, void* member);
};

// The calls are unqualified so that they find overloads declared after this header.
template <class T>
struct IOMethods {
    static void callWrite(Writer& writer, const void* member)
    {
        write(writer, *static_cast<const T*>(member));
    }
    static void callRead(Reader& reader, void* member) { read(reader, *static_cast<T*>(member)); }
    static void callClear(Clear& tag, void* member) { clear(tag, *static_cast<T*>(member)); }

    static constexpr IOMethodTable s_methods{callWrite, callRead, callClear};
};

class Restorer {
public:
    explicit Restorer(bool undoing) : rollingBack(undoing) {}
    virtual ~Restorer() = default;

    // Restores the nested scopes and then the members of the current scope.
    virtual void restoreScope(void* address) = 0;

    const bool rollingBack; // false when a transaction is being redone
};

// Takes over the restoring of a scope. It must call restoreScope once, and may work around that.
using RestoreFunction = void (*)(void* address, Restorer& restorer);

// Within a scope, the nested scopes (the base class's) must come before the members.
class Serializer {
public:
    virtual ~Serializer() = default;

    virtual void beginScope(const void* address, RestoreFunction restore) = 0;
    virtual void member(void* address, const IOMethodTable& methods) = 0;
    virtual void endScope(const void* address) = 0;

    template <class T>
    void member(T& value)
    {
        member(&value, IOMethods<T>::s_methods);
    }
};

} // namespace zoTXN
