#include "Reflection/Value.h"

namespace zoRFL {

const std::shared_ptr<Stack>& Value::stack() const
{
    if (!m_stack) {
        m_stack = std::make_shared<Stack>(m_database);
        Writer(*m_stack).writeNull();
    }
    return m_stack;
}

bool Value::isNull() const
{
    return !m_stack || m_stack->numArgs() == 0 || Reader(*m_stack).isNull();
}

Value::operator bool() const
{
    if (isNull())
        return false;

    Reader reader(*m_stack);
    if (reader.isBool())
        return reader.readBool();
    return !reader.isObject() || !reader.readObject().isNull();
}

hy::Reference<Function> Value::getFunction() const
{
    return Reader(*stack()).readFunction();
}

Value Value::resultOf(std::unique_ptr<Stack> results)
{
    if (!results || results->numArgs() != 1)
        return {};
    Database* const database = results->database();
    return {database, results.release()};
}

void write(Writer& writer, const Value& value)
{
    if (value.isNull())
        writer.writeNull();
    else
        writer.writeItem(*value.stack());
}

void read(Reader& reader, Value& value)
{
    value = Value(reader.database(), reader.readItem().release());
}

} // namespace zoRFL
