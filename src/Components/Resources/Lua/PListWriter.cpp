#include "Keel/OS/AtomicFile.h"
#include "Resources/Lua/LuaText.h"
#include "Resources/Lua/PListFile.h"
#include "Trellis/PropertyList/Value.h"

#include <vector>

namespace zoRES {

namespace {

using Item = hy::Reference<const zoPLST::Item>;

constexpr size_t kIndentStep = 4;

// Lua's compiler keeps the arguments of all unfinished calls in registers, and limits both their
// number and the nesting of expressions.
constexpr size_t kMaxRegisters = 253;
constexpr size_t kMaxLevels = 190;
// Past this many, a call's arguments go through a table, which takes them in batches.
constexpr size_t kMaxPendingArguments = 200;
constexpr size_t kTableBatch = 50;
// With this many pending there is little room for batches. Numbered elements need none.
constexpr size_t kMaxPendingBeforeBatch = 100;

// What the enclosing calls have used up. At the top that is `plist`.
struct Load {
    size_t registers = 1;
    size_t levels = 1;
};

struct TooDeepForLua {};

// One call of `array` or `dict`, without the null entries.
class Call {
public:
    struct Entry {
        std::string label; // What is written before the value, such as its key.
        Item value;
        Load load; // While the value is compiled.
    };

    Call(const Item& container, Load enclosing)
        : isArray(container->kind() == zoPLST::Kind::Array), m_enclosing(enclosing)
    {
        const size_t arguments = container->value().size() * (isArray ? 1 : 2);
        if (enclosing.registers + arguments > kMaxPendingArguments)
            m_form = enclosing.registers > kMaxPendingBeforeBatch ? Form::Numbered : Form::Table;

        if (isArray) {
            for (const auto& element : *zoPLST::asArray(container)) {
                if (element)
                    add(nextArgument(), element);
            }
            return;
        }
        for (const auto& [key, value] : *zoPLST::asDictionary(container)) {
            if (value) {
                const std::string keyArgument = nextArgument() + luaString(key) + ", ";
                add(keyArgument + nextArgument(), value);
            }
        }
    }

    std::string opening() const
    {
        return std::string(isArray ? "array(" : "dict(") +
               (m_form == Form::Direct ? "" : "table.unpack({");
    }

    std::string closing() const { return m_form == Form::Direct ? ")" : "}))"; }

    const bool isArray;
    std::vector<Entry> entries;

private:
    enum class Form { Direct, Table, Numbered };

    std::string nextArgument()
    {
        ++m_arguments;
        return m_form == Form::Numbered ? "[" + std::to_string(m_arguments) + "] = " : "";
    }

    void add(std::string label, const Item& value)
    {
        // The function alone, or also `table.unpack` and the table.
        const size_t opened = m_form == Form::Direct ? 1 : 3;
        const size_t earlier = m_arguments - 1;
        const size_t pending = m_form == Form::Direct  ? earlier
                               : m_form == Form::Table ? earlier % kTableBatch
                                                       : 1;
        const Load load{m_enclosing.registers + opened + pending, m_enclosing.levels + opened};
        if (load.registers > kMaxRegisters || load.levels > kMaxLevels)
            throw TooDeepForLua();
        entries.push_back({std::move(label), value, load});
    }

    Load m_enclosing;
    Form m_form = Form::Direct;
    size_t m_arguments = 0;
};

bool isContainer(const Item& item)
{
    return zoPLST::asArray(item) || zoPLST::asDictionary(item);
}

// Empty for a null item.
std::string literal(const Item& scalar)
{
    if (const auto flag = zoPLST::asBool(scalar))
        return flag->value() ? "true" : "false";
    if (const auto number = zoPLST::asDouble(scalar))
        return luaNumber(number->value());
    const auto string = zoPLST::asString(scalar);
    return string ? luaString(string->value()) : "";
}

std::string blanks(size_t count)
{
    return std::string(count, ' ');
}

// Every entry on a line of its own, one step further in than its container.
std::string compactLayout(const Item& item, size_t indent, Load enclosing)
{
    if (!isContainer(item))
        return literal(item);
    const Call call(item, enclosing);
    const size_t inner = indent + kIndentStep;
    std::string text = call.opening() + "\n" + blanks(inner);
    for (size_t i = 0; i < call.entries.size(); ++i) {
        const auto& [label, value, load] = call.entries[i];
        text += i == 0 ? "" : ",\n" + blanks(inner);
        text += label + compactLayout(value, inner, load);
    }
    return text + "\n" + blanks(indent) + call.closing();
}

// A container stands on lines of its own, or inline after its key, with its entries lined up under
// the end of that key.
std::string lineLayout(const Item& container, size_t indent, Load enclosing, bool isInline)
{
    const Call call(container, enclosing);
    const size_t inner = indent + kIndentStep;
    std::string text = (isInline ? "" : blanks(indent)) + call.opening() + "\n";
    for (size_t i = 0; i < call.entries.size(); ++i) {
        const auto& [label, value, load] = call.entries[i];
        if (!isContainer(value))
            text += blanks(inner) + label + literal(value);
        else if (label.empty())
            text += lineLayout(value, inner, load, false);
        else
            text += blanks(inner) + label + lineLayout(value, inner + label.size(), load, true);

        if (i + 1 < call.entries.size())
            text += ",\n";
        else if (isInline || !call.isArray)
            text += "\n";
    }
    return text + blanks(indent) + call.closing() + (isInline ? "" : "\n");
}

template <class Layout>
bool writePList(const hyOS::Filename& file, Layout layout)
{
    try {
        return !hyOS::writeFile(file, "plist(\n" + layout() + ")\n");
    } catch (const TooDeepForLua&) {
        return false;
    }
}

} // namespace

bool writePListProperties(const hyString::IString& path, hy::Reference<const zoPLST::Item> item)
{
    return writePList(
        path, [&] { return blanks(kIndentStep) + compactLayout(item, kIndentStep, {}) + "\n"; });
}

bool outputLuaPListFile(const hyOS::Filename& file, hy::Reference<zoPLST::Item> item)
{
    return writePList(file, [&] {
        if (isContainer(item))
            return lineLayout(item, kIndentStep, {}, false);
        return item ? blanks(kIndentStep) + literal(item) + "\n" : "";
    });
}

} // namespace zoRES
