/*
 * Passes Qt strings through the reflection layer as UTF-8, by way of the library's own string
 * overloads.
 */
#include "Panes/Strings.h"

#include "Reflection/Conversions/Standard.h"
#include "Reflection/Reader.h"

void zoRFL::write(Writer& writer, const QString& text)
{
    write(writer, zoQ::asCString(text));
}

void zoRFL::read(Reader& reader, QString& text)
{
    std::string utf8;
    read(reader, utf8);
    text = zoQ::asQString(utf8);
}
