#include "Reflection/Conversions/Foundation.h"

#include <cmath>
#include <initializer_list>

namespace zoRFL {

using hyUtil::JSON;

namespace {

void writeFloats(Writer& writer, std::initializer_list<float> values)
{
    writer.startArray(static_cast<int>(values.size()));
    for (float value : values)
        writer.writeNumber(value);
    writer.endArray();
}

void readFloats(Reader& reader, std::initializer_list<float*> values)
{
    reader.startArrayOf(static_cast<int>(values.size()));
    for (float* value : values)
        *value = reader.readFloat();
    reader.endArray();
}

JSON numberAsJSON(double number)
{
    constexpr double kIntegerLimit = 0x1p63;
    if (number >= -kIntegerLimit && number < kIntegerLimit && number == std::trunc(number))
        return static_cast<std::int64_t>(number);
    return number;
}

JSON readJSON(Reader& reader)
{
    switch (reader.getType()) {
    case StackType::Bool:
        return reader.readBool();
    case StackType::Number:
        return numberAsJSON(reader.readDouble());
    case StackType::String:
        return reader.readString();
    case StackType::Array: {
        JSON::Array elements;
        read(reader, elements);
        return elements;
    }
    case StackType::Dictionary: {
        JSON::Object members;
        for (int left = reader.startDictionary(); left > 0; --left) {
            std::string key = reader.readString();
            members.emplace(std::move(key), readJSON(reader));
        }
        reader.endDictionary();
        return members;
    }
    case StackType::Function:
        reader.readFunction();
        break;
    case StackType::Object:
    case StackType::Null:
        reader.readObjectOrNull();
        break;
    }
    return {};
}

} // namespace

void write(Writer& writer, const hyOS::Uuid& value)
{
    writer.writeString(value.asRFCString());
}

void read(Reader& reader, hyOS::Uuid& value)
{
    value = hyOS::Uuid(reader.readString());
}

void write(Writer& writer, const hyUtil::Color& value)
{
    writeFloats(writer, {value.r, value.g, value.b, value.a});
}

void read(Reader& reader, hyUtil::Color& value)
{
    readFloats(reader, {&value.r, &value.g, &value.b, &value.a});
}

void write(Writer& writer, const hyUtil::HSL& value)
{
    writeFloats(writer, {value.h, value.s, value.l});
}

void read(Reader& reader, hyUtil::HSL& value)
{
    readFloats(reader, {&value.h, &value.s, &value.l});
}

void write(Writer& writer, const JSON& value)
{
    switch (value.kind()) {
    case JSON::Kind::Null:
        return writer.writeNull();
    case JSON::Kind::Bool:
        return writer.writeBool(value.get<bool>());
    case JSON::Kind::Integer:
    case JSON::Kind::Double:
        return writer.writeNumber(value.get<double>());
    case JSON::Kind::String:
        return writer.writeString(value.get<std::string>());
    case JSON::Kind::Array:
        return write(writer, value.elements());
    case JSON::Kind::Object:
        writer.startDictionary(static_cast<int>(value.size()));
        for (const auto& [key, member] : value.members()) {
            writer.writeString(key);
            write(writer, member);
        }
        return writer.endDictionary();
    }
}

void read(Reader& reader, JSON& value)
{
    value = readJSON(reader);
}

void write(Writer& writer, const hyUtil::Error& value)
{
    write(writer, value ? value.data() : JSON());
}

void read(Reader& reader, hyUtil::Error& value)
{
    const JSON data = readJSON(reader);
    value = data.isNull() ? hyUtil::Error() : hyUtil::Error(data);
}

} // namespace zoRFL
