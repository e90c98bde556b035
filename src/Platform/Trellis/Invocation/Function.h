// Dynamic invocation: functions that are found by name and take and return property-list items, so
// that a caller needs no header of whoever implements them.
#pragma once

#include "Trellis/PropertyList/Value.h"

#include <functional>

namespace zoDYD {

class Function;

// A call that has not happened yet. It runs once: on invoke(), on conversion to bool, or else when
// it is destroyed, so that `function->call(...);` is a complete statement.
class Invocation {
public:
    Invocation(hy::Reference<const Function> function, hy::Reference<zoPLST::Array> arguments);
    Invocation(const Invocation&) = delete;
    Invocation& operator=(const Invocation&) = delete;
    // Lets the function's exception through, as the statement's call would have. A call whose
    // caller is already failing is dropped.
    ~Invocation() noexcept(false);

    // The result, null when there is none.
    hy::Reference<zoPLST::Item> invoke();
    operator bool() { return zoPLST::ConstValue(invoke()).asBool(); }

private:
    hy::Reference<const Function> m_pending;
    hy::Reference<zoPLST::Array> m_arguments;
    hy::Reference<zoPLST::Item> m_result;
    int m_exceptionsAtBirth;
};

class Function : public hy::ReferenceCount {
public:
    // Reads its arguments as arguments[0].asString() and so on.
    using Body = std::function<hy::Reference<zoPLST::Item>(const zoPLST::Value& arguments)>;

    explicit Function(Body body) : m_body(std::move(body)) {}

    template <class... Arguments>
    Invocation call(const Arguments&... arguments) const
    {
        return Invocation(hy::Reference<const Function>(this), zoPLST::makeArray(arguments...));
    }

private:
    friend class Invocation;
    Body m_body;
};

} // namespace zoDYD
