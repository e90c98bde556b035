#include "Prepare/MeshFiles/XmlStream.h"

#include "Prepare/MeshFiles/Parsing.h"

#include <algorithm>
#include <charconv>

namespace zoPRP {
namespace {

constexpr size_t kChunkSize = 1 << 16; // bytes
// Real models nest a dozen elements deep. Each open element is remembered.
constexpr size_t kMaxDepth = 1024;
// A tag is held whole while it is read, and what it names is kept. Real tags run to a few hundred
// bytes, and the names and metadata in them from bytes to kilobytes; these bounds lie far above,
// and keep a tag to a few megabytes of memory however the archive packs it.
constexpr size_t kMaxTagLength = 1 << 20;   // bytes, from "<" to ">"
constexpr size_t kMaxNameLength = 1 << 10;  // bytes, of an element's or an attribute's name
constexpr size_t kMaxValueLength = 1 << 16; // bytes, of an attribute's value as written

constexpr std::pair<std::string_view, char> kNamedReferences[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};

FormatError damaged(const std::string& what)
{
    return FormatError("its XML is damaged: " + what);
}

FormatError tooLong(const std::string& what, size_t bound)
{
    return FormatError(what + " is longer than " + std::to_string(bound) +
                       " bytes, which no model needs");
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void appendUtf8(std::string& text, uint32_t code)
{
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xc0 | code >> 6);
        text += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += char(0xe0 | code >> 12);
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    } else {
        text += char(0xf0 | code >> 18);
        text += char(0x80 | (code >> 12 & 0x3f));
        text += char(0x80 | (code >> 6 & 0x3f));
        text += char(0x80 | (code & 0x3f));
    }
}

// Replaces the reference at the start of `text` ("&amp;", "&#38;", "&#x26;") and returns its
// length; 0 for one that is not known, which stands as it is.
size_t appendReference(std::string& value, std::string_view text)
{
    const size_t end = text.find(';');
    if (end == std::string_view::npos)
        return 0;
    const std::string_view name = text.substr(1, end - 1);
    for (const auto& [known, character] : kNamedReferences) {
        if (name == known) {
            value += character;
            return end + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool isHex = name[1] == 'x';
    const std::string_view digits = name.substr(isHex ? 2 : 1);
    uint32_t code = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, isHex ? 16 : 10);
    if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size() ||
        code == 0 || code > 0x10ffff)
        return 0;
    appendUtf8(value, code);
    return end + 1;
}

// As an XML parser gives an attribute's value: references replaced, and each line end or tab a
// blank.
std::string decoded(std::string_view raw)
{
    if (raw.find_first_of("&\t\n\r") == std::string_view::npos)
        return std::string(raw);
    std::string value;
    value.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            value += ' ';
            i += i + 1 < raw.size() && raw[i + 1] == '\n';
        } else if (c == '\n' || c == '\t') {
            value += ' ';
        } else if (c == '&') {
            const size_t length = appendReference(value, raw.substr(i, 16));
            if (length == 0)
                value += c;
            else
                i += length - 1;
        } else {
            value += c;
        }
    }
    return value;
}

size_t skipSpaces(std::string_view text, size_t position)
{
    while (position < text.size() && isSpace(text[position]))
        ++position;
    return position;
}

// A name starts with a letter, '_' or ':' and goes on with digits, '-' and '.' as well. Each byte
// of a character beyond ASCII counts as a letter.
bool startsName(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool continuesName(char c)
{
    return startsName(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The same position where no name starts.
size_t endOfName(std::string_view text, size_t position)
{
    if (position >= text.size() || !startsName(text[position]))
        return position;
    while (++position < text.size() && continuesName(text[position])) {
    }
    return position;
}

// Names and values are set apart by blanks, or end where the tag does.
bool endsWord(std::string_view text, size_t position)
{
    return position == text.size() || isSpace(text[position]) || text[position] == '/';
}

} // namespace

XmlStream::XmlStream(Source source) : m_source(std::move(source))
{
    if (startsWith("\xef\xbb\xbf"))
        m_position = 3;
}

bool XmlStream::next(size_t level)
{
    for (;;) {
        if (m_currentIsEmpty) {
            m_currentIsEmpty = false;
            m_open.pop_back();
        }
        if (m_open.size() < level)
            return false;

        switch (readToken()) {
        case Token::StartTag:
            if (m_open.size() == level + 1)
                return true;
            break;
        case Token::EndTag:
            if (m_open.empty())
                throw damaged("</" + quoted(m_endName).substr(1) + " closes nothing");
            if (m_endName != m_open.back())
                throw damaged(quoted(m_open.back()) + " is closed by " + quoted(m_endName));
            m_open.pop_back();
            break;
        case Token::End:
            if (!m_open.empty())
                throw damaged("it ends before " + quoted(m_open.back()) + " is closed");
            return false;
        }
    }
}

void XmlStream::finish()
{
    while (next(0)) {
    }
}

const std::string* XmlStream::attribute(std::string_view name) const
{
    for (const auto& [key, value] : m_attributes) {
        if (key == name)
            return &value;
    }
    return nullptr;
}

const std::string* XmlStream::attributeOfLocalName(std::string_view name) const
{
    for (const auto& [key, value] : m_attributes) {
        if (localName(key) == name)
            return &value;
    }
    return nullptr;
}

XmlStream::Token XmlStream::readToken()
{
    for (;;) {
        const size_t tag = m_buffer.find('<', m_position);
        if (tag == std::string::npos) {
            m_position = m_buffer.size();
            if (!more())
                return Token::End;
            continue;
        }
        m_position = tag;
        if (startsWith("<?")) {
            m_position += 2;
            skipPast("?>", "a processing instruction");
        } else if (startsWith("<!--")) {
            m_position += 4;
            skipPast("-->", "a comment");
        } else if (startsWith("<![CDATA[")) {
            m_position += 9;
            skipPast("]]>", "a CDATA section");
        } else if (startsWith("<!DOCTYPE")) {
            m_position += tagLength(true) + 1;
        } else if (startsWith("<!")) {
            throw damaged("a tag starts with \"<!\"");
        } else {
            const bool isEnd = startsWith("</");
            readTag(isEnd);
            return isEnd ? Token::EndTag : Token::StartTag;
        }
    }
}

void XmlStream::readTag(bool isEnd)
{
    const size_t length = tagLength(false);
    const std::string_view body =
        std::string_view(m_buffer).substr(m_position + 1 + isEnd, length - 1 - isEnd);
    m_position += length + 1;

    const size_t nameEnd = endOfName(body, 0);
    if (nameEnd == 0)
        throw damaged("a tag has no name");
    if (nameEnd > kMaxNameLength)
        throw tooLong("the name of a tag", kMaxNameLength);
    if (!endsWord(body, nameEnd) || (isEnd && nameEnd < body.size() && body[nameEnd] == '/'))
        throw damaged(quoted(body.substr(0, nameEnd + 1)) + " is not a name");
    if (isEnd) {
        m_endName = body.substr(0, nameEnd);
        if (skipSpaces(body, nameEnd) != body.size())
            throw damaged(quoted(body) + " is not an end tag");
        return;
    }
    if (m_open.size() >= kMaxDepth)
        throw damaged("its elements are nested more than " + std::to_string(kMaxDepth) + " deep");

    m_open.emplace_back(body.substr(0, nameEnd));
    m_attributes.clear();
    for (size_t position = skipSpaces(body, nameEnd); position < body.size();
         position = skipSpaces(body, position)) {
        if (body[position] == '/') {
            if (position + 1 != body.size())
                throw damaged("a tag has \"/\" before its end");
            m_currentIsEmpty = true;
            break;
        }
        const size_t keyEnd = endOfName(body, position);
        if (keyEnd - position > kMaxNameLength)
            throw tooLong("the name of an attribute of " + quoted(m_open.back()), kMaxNameLength);
        const size_t equals = skipSpaces(body, keyEnd);
        const size_t open = skipSpaces(body, equals + 1);
        if (keyEnd == position || equals >= body.size() || body[equals] != '=' ||
            open >= body.size() || (body[open] != '"' && body[open] != '\''))
            throw damaged("an attribute of " + quoted(m_open.back()) + " has no quoted value");
        // The tag's length was found with its quotes matched, so the value ends inside it.
        const size_t close = body.find(body[open], open + 1);
        if (close == std::string_view::npos)
            throw damaged("an attribute of " + quoted(m_open.back()) + " has no end");
        if (close - open - 1 > kMaxValueLength)
            throw tooLong(quoted(body.substr(position, keyEnd - position)) + " of " +
                              quoted(m_open.back()),
                          kMaxValueLength);
        m_attributes.emplace_back(body.substr(position, keyEnd - position),
                                  decoded(body.substr(open + 1, close - open - 1)));
        position = close + 1;
        if (!endsWord(body, position))
            throw damaged("the attributes of " + quoted(m_open.back()) + " are not set apart");
    }
}

size_t XmlStream::tagLength(bool inBrackets)
{
    char quote = 0;
    int depth = 0; // of brackets, which hold the declarations of a doctype
    for (size_t offset = 1;; ++offset) {
        if (offset > kMaxTagLength)
            throw tooLong("a tag", kMaxTagLength);
        if (m_position + offset >= m_buffer.size() && !more())
            throw damaged("it ends inside a tag");
        const char c = m_buffer[m_position + offset];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (inBrackets && (c == '[' || c == ']')) {
            depth += c == '[' ? 1 : -1;
        } else if (c == '>' && depth <= 0) {
            return offset;
        }
    }
}

void XmlStream::skipPast(std::string_view end, const char* what)
{
    for (;;) {
        const size_t found = m_buffer.find(end, m_position);
        if (found != std::string::npos) {
            m_position = found + end.size();
            return;
        }
        // The end may begin in this chunk and finish in the next.
        m_position = std::max(m_position, m_buffer.size() - std::min(m_buffer.size(), end.size()));
        if (!more())
            throw damaged(std::string("it ends inside ") + what);
    }
}

bool XmlStream::startsWith(std::string_view text)
{
    while (m_buffer.size() - m_position < text.size()) {
        if (!more())
            return false;
    }
    return std::string_view(m_buffer).substr(m_position, text.size()) == text;
}

// Keeps what is not yet read, which may be the start of a long tag, and adds a chunk.
bool XmlStream::more()
{
    if (m_sourceEnded)
        return false;
    // Moved only once most of the buffer is read, so that a long tag is not copied again and again.
    if (m_position > m_buffer.size() / 2) {
        m_buffer.erase(0, m_position);
        m_position = 0;
    }
    const size_t kept = m_buffer.size();
    m_buffer.resize(kept + kChunkSize);
    const size_t count = m_source(&m_buffer[kept], kChunkSize);
    m_buffer.resize(kept + count);
    m_sourceEnded = count == 0;
    return count > 0;
}

std::string_view localName(std::string_view name)
{
    return name.substr(name.find(':') + 1);
}

} // namespace zoPRP
