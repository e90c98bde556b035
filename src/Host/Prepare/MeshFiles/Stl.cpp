#include "Prepare/MeshFiles/Stl.h"

#include "Keel/String.h"
#include "Keel/Thread/ThreadPool.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Weft/Measures.h"
#include "Weft/MeshBuilder.h"

#include <algorithm>
#include <cstring>

namespace zoPRP {
namespace {

using hyLinear::Point;
using hyLinear::PointFlt;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "binary STL is copied as it is");

constexpr size_t kCommentSize = 80;                             // bytes
constexpr size_t kHeaderSize = kCommentSize + sizeof(uint32_t); // bytes, with the triangle count

// A record is a facet, and two bytes that mean nothing here.
struct Facet {
    hyLinear::VectorFlt normal;
    PointFlt corners[3];
};
constexpr size_t kRecordSize = sizeof(Facet) + 2; // bytes
static_assert(kRecordSize == 50);

constexpr size_t kFacetsPerJob = 16384;

template <class T>
T load(std::string_view bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

bool isKeyword(std::string_view word, std::string_view keyword)
{
    return std::equal(
        word.begin(), word.end(), keyword.begin(), keyword.end(),
        [](char given, char lower) { return given == lower || given == lower - 'a' + 'A'; });
}

// The name of a solid may follow its keyword without a blank.
bool startsWithKeyword(std::string_view word, std::string_view keyword)
{
    return isKeyword(word.substr(0, keyword.size()), keyword);
}

// Binary files may begin with "solid" too, but their triangle count has a zero byte, or else the
// file is of exactly the size that the count gives.
bool isText(std::string_view bytes)
{
    if (bytes.size() >= kHeaderSize) {
        const bool countHasZero =
            bytes.substr(kCommentSize, sizeof(uint32_t)).find('\0') != bytes.npos;
        if (countHasZero ||
            kHeaderSize + kRecordSize * load<uint32_t>(bytes, kCommentSize) == bytes.size())
            return false;
    }
    return startsWithKeyword(WordReader(bytes).wordOfAnyLine(), "solid");
}

hy::Reference<zoWFT::Mesh> parseBinary(std::string_view bytes)
{
    if (bytes.size() < kHeaderSize)
        throw FormatError("it is too short to be an STL file");
    const size_t count = load<uint32_t>(bytes, kCommentSize);
    const size_t room = (bytes.size() - kHeaderSize) / kRecordSize;
    if (count > room) {
        throw FormatError(hyString::format(
            "it is cut off or not an STL file: it promises %zu triangles and has room for %zu",
            count, room));
    }

    // Converting is independent for each facet, and each job fills its own run, so that even the
    // pages are touched side by side; welding numbers the vertices in the file's order.
    const size_t jobCount = count / kFacetsPerJob + 1;
    std::vector<std::vector<std::array<PointFlt, 3>>> runs(jobCount);
    hyUtil::ThreadPool::get().forEach(jobCount, [&](size_t job) {
        const size_t begin = job * kFacetsPerJob;
        runs[job].resize(std::min(count, begin + kFacetsPerJob) - begin);
        for (size_t i = 0; i < runs[job].size(); ++i) {
            const Facet facet = load<Facet>(bytes, kHeaderSize + (begin + i) * kRecordSize);
            for (int corner = 0; corner < 3; ++corner)
                runs[job][i][corner] =
                    checkedPoint(Point(facet.corners[corner]) / kMillimetresPerCentimetre);
        }
    });
    zoWFT::MeshBuilder builder(count);
    builder.addTriangleRuns(runs);
    return builder.build();
}

class TextParser {
public:
    explicit TextParser(std::string_view text) : m_words(text) {}

    // A file may hold several solids, which become one mesh.
    hy::Reference<zoWFT::Mesh> parse()
    {
        try {
            for (auto word = nextWord(); !word.empty(); word = m_words.wordOfAnyLine()) {
                if (!startsWithKeyword(word, "solid"))
                    throw FormatError(quoted(word) + " follows the end of a solid");
                readSolid();
            }
        } catch (const FormatError& error) {
            throw m_words.located(error);
        }
        return m_builder.build();
    }

private:
    void readSolid()
    {
        m_words.skipRestOfLine();
        for (auto word = nextWord(); !startsWithKeyword(word, "endsolid"); word = nextWord()) {
            expect(word, "facet");
            readFacet();
        }
        m_words.skipRestOfLine();
    }

    // The normal is skipped unread: for a triangle without area, programs write all kinds of NaN.
    void readFacet()
    {
        constexpr int kNormalWords = 4;
        auto word = nextWord();
        for (int skipped = 0; skipped < kNormalWords && !isKeyword(word, "outer"); ++skipped)
            word = nextWord();
        expect(word, "outer");
        expect(nextWord(), "loop");
        PointFlt corners[3];
        for (PointFlt& corner : corners) {
            expect(nextWord(), "vertex");
            corner = m_words.point();
        }
        expect(nextWord(), "endloop");
        expect(nextWord(), "endfacet");
        m_builder.addTriangle(corners[0], corners[1], corners[2]);
    }

    std::string_view nextWord()
    {
        const std::string_view word = m_words.wordOfAnyLine();
        if (word.empty())
            throw FormatError("it is cut off before \"endsolid\"");
        return word;
    }

    static void expect(std::string_view word, std::string_view keyword)
    {
        if (!isKeyword(word, keyword))
            throw FormatError(quoted(word) + " stands where " + quoted(keyword) + " belongs");
    }

    WordReader m_words;
    zoWFT::MeshBuilder m_builder;
};

} // namespace

hy::Reference<zoWFT::Mesh> parseStl(std::string_view bytes)
{
    return isText(bytes) ? TextParser(bytes).parse() : parseBinary(bytes);
}

std::string formatStl(const zoWFT::Mesh& mesh)
{
    const uint32_t count = mesh.maxTriangleID();
    std::string bytes = "Binary STL from Layerdesk, in millimetres";
    bytes.resize(kHeaderSize + count * kRecordSize);
    std::memcpy(&bytes[kCommentSize], &count, sizeof count);

    const zoWFT::PositionAttribute& positions = mesh.getPosition3f();
    for (zoWFT::FaceID face : mesh.triangles()) {
        Facet facet{zoWFT::triangleNormal(&mesh, positions, face), {}};
        for (int corner = 0; corner < 3; ++corner)
            facet.corners[corner] =
                positions[mesh.getFaceVertices(face)[corner]] * kMillimetresPerCentimetre;
        std::memcpy(&bytes[kHeaderSize + zoWFT::triangleIndex(face) * kRecordSize], &facet,
                    sizeof facet);
    }
    return bytes;
}

} // namespace zoPRP
