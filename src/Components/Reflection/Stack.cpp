#include "Reflection/Stack.h"

#include "Reflection/Database.h"
#include "Reflection/Reader.h"
#include "Reflection/Writer.h"

#include <utility>

namespace zoRFL {

namespace {

// By index, because the two vectors may be the same one.
template <class T>
void append(std::vector<T>& to, const std::vector<T>& from)
{
    const std::size_t count = from.size();
    for (std::size_t i = 0; i < count; ++i)
        to.push_back(from[i]);
}

} // namespace

Stack::Stack(Database* database) : m_database(database) {}

Stack::~Stack() = default;

Stack::References Stack::clear()
{
    m_bytes.clear();
    m_numArgs = 0;
    return std::exchange(m_references, {});
}

void Stack::push(const Stack& other)
{
    append(m_bytes, other.m_bytes);
    append(m_references.functions, other.m_references.functions);
    append(m_references.handles, other.m_references.handles);
    m_numArgs += other.m_numArgs;
}

void Stack::pushItem(const Stack& other, int position)
{
    // Copied aside first: the item may be held by this very stack.
    Stack item(m_database);
    Reader reader(other, position);
    Writer(item).copyItem(reader);
    clear();
    push(item);
}

void Stack::addFunction(hy::Reference<Function> function)
{
    m_references.functions.push_back(std::move(function));
}

void Stack::addObject(Object object)
{
    m_references.handles.push_back(m_database->resolve(object));
}

} // namespace zoRFL
