#include "Reflection/Binding/Wrapper.h"

namespace zoRFL::impl {

WrapperBase::WrapperBase(Database* database, bool refCounted,
                         std::initializer_list<TypeNamer> signature)
    : Function(database, refCounted), m_signature(signature)
{}

WrapperBase::~WrapperBase() = default;

std::vector<std::string> WrapperBase::getSignature() const
{
    std::vector<std::string> names;
    for (TypeNamer name : m_signature)
        names.push_back(name());
    return names;
}

WrapperBase::ResultWriter::ResultWriter(Stack& stack) : m_arguments(stack.clear()), m_writer(stack)
{}

WrapperBase::ResultWriter::~ResultWriter() = default;

} // namespace zoRFL::impl
