// The base of everything that can be called by name or handed around as a callable value.
//
// A call takes one stack. On entry it holds the arguments, the object of a method first; on return
// it holds exactly the results, so a function without a result leaves it empty.
#pragma once

#include "Reflection/Declare.h"

#include <atomic>
#include <string>
#include <vector>

namespace zoRFL {

class Database;
class Stack;

class Function {
public:
    // A registered function belongs to its class or namespace and is not counted. One that travels
    // as a value is, and deletes itself with its last reference.
    Function(Database* database, bool refCounted);
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    virtual ~Function();

    Database* database() const { return m_database; }

    void ref();
    void unref();
    int refs() const { return m_refs; }
    bool isRefCounted() const { return m_refCounted; }

    // Scripts reach async and slow functions through handlers of their own.
    void markAsync() { m_async = true; }
    void markSlow(bool slow) { m_slow = slow; }
    void markConstructor() { m_constructor = true; }
    bool isAsync() const { return m_async; }
    bool isSlow() const { return m_slow; }
    bool isConstructor() const { return m_constructor; }

    // Type names: the result, then the parameters.
    virtual std::vector<std::string> getSignature() const = 0;

    // A Deletable object that a constructor returns is owned by its handle afterwards.
    void call(Stack& stack);

    static void validateArity(const Stack& stack, int expected);

protected:
    virtual void onCall(Stack& stack) = 0;

private:
    std::atomic<int> m_refs{0};
    Database* const m_database;
    const bool m_refCounted;
    bool m_async = false;
    bool m_constructor = false;
    bool m_slow = false;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Function, Unmanaged);
