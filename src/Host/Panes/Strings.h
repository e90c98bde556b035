// Texts between Qt and the libraries, which hold UTF-8 or one code point an element.
#pragma once

#include "Keel/String.h"
#include "Reflection/Declare.h"

#include <QString>

namespace zoRFL {
class Reader;
class Writer;

// A Qt string travels as a string.
void write(Writer& writer, const QString& text);
void read(Reader& reader, QString& text);
} // namespace zoRFL

ZO_REFLECT_VALUE(QString, "string");

namespace zoQ {

inline QString asQString(const hyString::CString& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}
inline QString asQString(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline QString asQString(const hyString::IString& text)
{
    return QString::fromStdWString(text);
}

inline hyString::CString asCString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return hyString::CString(utf8.constData(), static_cast<size_t>(utf8.size()));
}
inline hyString::IString asIString(const QString& text)
{
    return text.toStdWString();
}

} // namespace zoQ
