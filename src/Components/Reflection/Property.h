// A member that scripts read and assign: a getter and, unless it is read-only, a setter.
#pragma once

#include "Reflection/Function.h"

#include <memory>

namespace zoRFL {

class Property {
public:
    // Takes ownership of both.
    Property(Function* getter, Function* setter);

    Function* getGetter() const { return m_getter.get(); }
    Function* getSetter() const { return m_setter.get(); }

    // What the setter takes; without a setter, what the getter gives.
    std::string getTypeName() const;

private:
    std::unique_ptr<Function> m_getter;
    std::unique_ptr<Function> m_setter;
};

} // namespace zoRFL

ZO_REFLECT_CLASS(zoRFL::Property, Unmanaged);
