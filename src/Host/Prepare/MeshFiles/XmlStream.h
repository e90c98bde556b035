// An XML document read as it comes, one tag at a time, so that a model of millions of vertices
// costs no more memory than its longest tag, in place of a tree several times its size. Text,
// comments, CDATA sections, processing instructions and the doctype are passed over, and never
// kept. A tag, a name and an attribute's value are bounded far above what real models write.
//
// Everything here throws FormatError.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zoPRP {

class XmlStream {
public:
    // Fills the buffer with at most `size` bytes and returns their count; 0 at the end.
    using Source = std::function<size_t(char* buffer, size_t size)>;

    explicit XmlStream(Source source);

    // Moves to the next start tag at `level`, passing over deeper ones; false once the element
    // that holds that level has ended. Level 0 holds the document's own elements, and the children
    // of the current element are at `childLevel()`.
    bool next(size_t level);
    size_t childLevel() const { return m_open.size(); }

    // Reads on to the end of the document, which must be whole.
    void finish();

    // Of the current tag.
    const std::string& name() const { return m_open.back(); }
    // The value of the attribute of exactly this name, with its references replaced; null when
    // there is none.
    const std::string* attribute(std::string_view name) const;
    // The same, for the first attribute whose name without its prefix is `localName`.
    const std::string* attributeOfLocalName(std::string_view localName) const;

private:
    enum class Token { StartTag, EndTag, End };

    Token readToken();
    void readTag(bool isEnd);
    size_t tagLength(bool inBrackets);
    void skipPast(std::string_view end, const char* what);
    bool startsWith(std::string_view text);
    bool more();

    Source m_source;
    std::string m_buffer;
    size_t m_position = 0; // the first byte not yet read
    bool m_sourceEnded = false;

    std::vector<std::string> m_open; // the names of the elements entered, the current one last
    bool m_currentIsEmpty = false;   // it ended in "/>"
    std::string m_endName;
    std::vector<std::pair<std::string, std::string>> m_attributes;
};

// The local name, without the prefix of its namespace, which is the writer's choice.
std::string_view localName(std::string_view name);

} // namespace zoPRP
