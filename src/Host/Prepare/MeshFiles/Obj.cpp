/*
 * Reads the text in one pass, gathering vertices and the corner indices of faces, and builds the
 * mesh only at the end. Faces lie end to end in one array, with a second array marking where each
 * stops. Lines that start with another word than `v` or `f` are skipped, comments among them.
 */
#include "Prepare/MeshFiles/Obj.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Prepare/MeshFiles/Polygon.h"

namespace zoPRP {
namespace {

class ObjParser {
public:
    explicit ObjParser(std::string_view text) : m_words(text) {}

    hy::Reference<zoWFT::Mesh> parse()
    {
        try {
            for (auto word = m_words.wordOfAnyLine(); !word.empty();
                 word = m_words.wordOfAnyLine()) {
                if (word == "v")
                    m_vertices.push_back(m_words.point());
                else if (word == "f")
                    readFace();
                // Also drops what may follow the three coordinates of a vertex, or a comment after
                // a face.
                m_words.skipRestOfLine();
            }
        } catch (const FormatError& error) {
            throw m_words.located(error);
        }
        // Outside the `try`, as the reader now stands at the end of the text and would name the
        // wrong line.
        return buildMesh();
    }

private:
    // Empty at a comment, and goes on with the next line after a backslash.
    std::string_view nextCorner()
    {
        std::string_view word = m_words.word();
        if (word == "\\")
            word = m_words.wordOfAnyLine();
        return hyString::startsWith(word, "#") ? std::string_view() : word;
    }

    // Vertices count from 1, or back from the latest. Texture and normal indices follow a slash.
    void readFace()
    {
        const size_t first = m_corners.size();
        for (auto word = nextCorner(); !word.empty(); word = nextCorner()) {
            const int64_t number = parseInteger(word.substr(0, word.find('/')));
            // With 8 vertices read so far, 1 gives 0 and -1 gives 7. A 0 gives -1 and is refused
            // below.
            const int64_t index = number < 0 ? int64_t(m_vertices.size()) + number : number - 1;
            // This keeps the index within 32 bits; whether the vertex exists is checked in
            // `buildMesh`.
            if (index < 0 || index >= zoWFT::kInvalidID)
                throw missingVertex(number);
            m_corners.push_back(uint32_t(index));
        }
        if (m_corners.size() - first < 3)
            throw FormatError("a face has fewer than three corners");
        m_faceEnds.push_back(m_corners.size());
    }

    // Only now, as a face may name a vertex that comes after it.
    hy::Reference<zoWFT::Mesh> buildMesh() const
    {
        // A face of n corners makes n - 2 triangles: a quad and a triangle have 7 corners, and 7 -
        // 2 * 2 = 3. `readFace` refuses faces under three corners, so this cannot drop below zero.
        zoWFT::MeshBuilder builder(m_corners.size() - 2 * m_faceEnds.size());
        std::vector<hyLinear::PointFlt> polygon;
        size_t corner = 0;
        for (size_t end : m_faceEnds) {
            // `corner` is not reset, as each face begins where the last one ended.
            for (polygon.clear(); corner < end; ++corner) {
                // Adding 1 returns to the file's way of counting for the message.
                if (m_corners[corner] >= m_vertices.size())
                    throw missingVertex(int64_t(m_corners[corner]) + 1);
                polygon.push_back(m_vertices[m_corners[corner]]);
            }
            addPolygon(polygon, builder);
        }
        return builder.build();
    }

    static FormatError missingVertex(int64_t number)
    {
        return FormatError("a face names vertex " + std::to_string(number) +
                           ", which is not there");
    }

    WordReader m_words;
    std::vector<hyLinear::PointFlt> m_vertices;
    std::vector<uint32_t> m_corners; // of all faces, end to end
    std::vector<size_t> m_faceEnds;
};

} // namespace

hy::Reference<zoWFT::Mesh> parseObj(std::string_view text)
{
    return ObjParser(text).parse();
}

} // namespace zoPRP
