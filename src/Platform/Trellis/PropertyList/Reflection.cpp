/*
 * Copies item trees to and from the script side through the sequential Writer and Reader.
 * Containers are framed by start and end calls, with the entry count given at the start and each
 * dictionary key sent just before its value. Both recursions must therefore consume or produce
 * exactly what was announced, in that order. Trees deeper than kMaxDepth raise an Exception.
 */
#include "Trellis/PropertyList/Reflection.h"

#include "Trellis/PropertyList/Convert.h"

namespace zoRFL::impl {

using namespace zoPLST;

namespace {

void checkDepth(int depth)
{
    if (depth > kMaxDepth)
        throw Exception("The property list is nested too deeply");
}

void writeItem(Writer& writer, const hy::Reference<const Item>& item, int depth)
{
    checkDepth(depth);
    if (const auto flag = asBool(item)) {
        writer.writeBool(flag->value());
    } else if (const auto number = asDouble(item)) {
        writer.writeNumber(number->value());
    } else if (const auto string = asString(item)) {
        writer.writeString(string->value());
    } else if (const auto array = asArray(item)) {
        writer.startArray(static_cast<int>(array->size()));
        for (const auto& element : *array)
            writeItem(writer, element, depth + 1);
        writer.endArray();
    } else if (const auto dictionary = asDictionary(item)) {
        writer.startDictionary(static_cast<int>(dictionary->size()));
        for (const auto& [key, entry] : *dictionary) {
            writer.writeString(key);
            writeItem(writer, entry, depth + 1);
        }
        writer.endDictionary();
    } else {
        // Null entries are written out too, since the container's announced count includes them.
        writer.writeNull();
    }
}

hy::Reference<Item> readItem(Reader& reader, int depth)
{
    checkDepth(depth);
    if (reader.isBool())
        return toItem(reader.readBool());
    if (reader.isNumber())
        return toItem(reader.readDouble());
    if (reader.isString())
        return toItem(reader.readString());
    if (reader.isArray()) {
        auto array = hy::make<Array>();
        for (int left = reader.startArray(); left > 0; --left)
            array->insert(readItem(reader, depth + 1));
        reader.endArray();
        return array;
    }
    if (reader.isDictionary()) {
        auto dictionary = hy::make<Dictionary>();
        for (int left = reader.startDictionary(); left > 0; --left) {
            // The key is read in a statement of its own: the order in which function arguments are
            // evaluated is unspecified, so reading both inside the insert() call could take the
            // value before its key.
            std::string key = reader.readString();
            dictionary->insert(std::move(key), readItem(reader, depth + 1));
        }
        reader.endDictionary();
        return dictionary;
    }
    // Null is the last type a property list can hold, so anything else is refused here.
    Reader::validateType("value", reader.isNull());
    reader.readNull();
    return nullptr;
}

} // namespace

void writePropertyList(Writer& writer, const Item* item)
{
    writeItem(writer, item, 0);
}

void readPropertyList(Reader& reader, hy::Reference<Item>& item)
{
    item = readItem(reader, 0);
}

void readPropertyList(Reader& reader, hy::Reference<Array>& array)
{
    // Checked before reading, so that a value of the wrong type is refused without first copying
    // its whole tree. Null passes and leaves the reference null.
    Reader::validateType("array", reader.isArray() || reader.isNull());
    array = asArray(readItem(reader, 0));
}

void readPropertyList(Reader& reader, hy::Reference<Dictionary>& dictionary)
{
    const auto item = readItem(reader, 0);
    const auto array = asArray(item);
    // An empty array becomes an empty dictionary. An array with elements, or a scalar, makes
    // asDictionary() give null while the item is not null, which the next line rejects; a null
    // item passes and stays null.
    dictionary = array && array->empty() ? hy::make<Dictionary>() : asDictionary(item);
    Reader::validateType("dictionary", dictionary || !item);
}

} // namespace zoRFL::impl
