#include "Reflection/Conversions/Standard.h"

#include "Reflection/Database.h"

namespace zoRFL {

void write(Writer& writer, const char* text)
{
    writer.writeString(text ? text : "");
}

void write(Writer& writer, const std::string& text)
{
    writer.writeString(text);
}

void write(Writer& writer, const hyString::IString& text)
{
    writer.writeString(hyString::asUTF8(text));
}

void read(Reader& reader, std::string& text)
{
    text = reader.readString();
}

void read(Reader& reader, hyString::IString& text)
{
    text = hyString::asIString(reader.readString());
}

void write(Writer& writer, const Object& object)
{
    writer.writeObject(object);
}

void read(Reader& reader, Object& object)
{
    object = reader.readObject();
}

void impl::writeOwned(Writer& writer, const Object& object)
{
    writer.writeObject(object);
    if (!object.isNull())
        writer.database()->own(object);
}

} // namespace zoRFL
