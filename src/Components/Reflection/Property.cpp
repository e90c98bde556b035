#include "Reflection/Property.h"

namespace zoRFL {

Property::Property(Function* getter, Function* setter) : m_getter(getter), m_setter(setter) {}

std::string Property::getTypeName() const
{
    if (m_setter) {
        constexpr std::size_t kResultObjectAndValue = 3;
        const std::vector<std::string> signature = m_setter->getSignature();
        if (signature.size() == kResultObjectAndValue)
            return signature.back();
    } else if (m_getter) {
        const std::vector<std::string> signature = m_getter->getSignature();
        if (!signature.empty())
            return signature.front();
    }
    return "<unknown>";
}

} // namespace zoRFL
