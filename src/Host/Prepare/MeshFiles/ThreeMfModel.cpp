#include "Prepare/MeshFiles/ThreeMfModel.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Prepare/MeshFiles/XmlStream.h"
#include "Weft/MeshBuilder.h"

#include <array>
#include <optional>

namespace zoPRP {
namespace {

constexpr std::pair<std::string_view, double> kCentimetresPerUnit[] = {
    {"micron", 1e-4}, {"millimeter", 0.1}, {"centimeter", 1.0},
    {"inch", 2.54},   {"foot", 30.48},     {"meter", 100.0},
};

// Namespace prefixes are the writer's choice, so names are compared without them.
bool isNamed(const XmlStream& xml, std::string_view name)
{
    return localName(xml.name()) == name;
}

// Calls `visit` at each child element of the current one, which `visit` may read on into.
template <class Visit>
void forEachChild(XmlStream& xml, Visit visit)
{
    const size_t level = xml.childLevel();
    while (xml.next(level))
        visit();
}

std::string_view text(const XmlStream& xml, const char* attribute)
{
    const std::string* value = xml.attribute(attribute);
    return value ? std::string_view(*value) : std::string_view();
}

// A number may have blanks around it.
std::string_view numberText(const XmlStream& xml, const char* attribute)
{
    std::string_view number = text(xml, attribute);
    number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
    return number.substr(0, number.find_last_not_of(' ') + 1);
}

double unitOf(const XmlStream& model)
{
    const std::string* unit = model.attribute("unit");
    const std::string_view name = unit ? std::string_view(*unit) : "millimeter";
    for (const auto& [known, centimetres] : kCentimetresPerUnit) {
        if (name == known)
            return centimetres;
    }
    throw FormatError("the unit " + quoted(name) + " is not known");
}

// Of the first list of vertices and the first list of triangles, whichever comes first.
class MeshReader {
public:
    explicit MeshReader(double unit) : m_unit(unit) {}

    hy::Reference<zoWFT::Mesh> read(XmlStream& xml)
    {
        bool hasVertices = false, hasTriangles = false;
        forEachChild(xml, [&] {
            if (!hasVertices && isNamed(xml, "vertices")) {
                hasVertices = true;
                forEachChild(xml, [&] { readVertex(xml); });
                m_verticesRead = true;
            } else if (!hasTriangles && isNamed(xml, "triangles")) {
                hasTriangles = true;
                forEachChild(xml, [&] { readTriangle(xml); });
            }
        });
        m_verticesRead = true;
        for (const std::array<int64_t, 3>& corners : m_early)
            add(corners);
        // A mesh is a few hundred bytes before its first triangle, and an empty one places nothing.
        hy::Reference<zoWFT::Mesh> mesh = builder().build();
        if (mesh->maxTriangleID() == 0)
            return {};
        return mesh;
    }

private:
    void readVertex(const XmlStream& xml)
    {
        if (!isNamed(xml, "vertex"))
            return;
        const auto read = [&](const char* axis) {
            return m_unit * parseNumber(numberText(xml, axis));
        };
        m_vertices.push_back(checkedPoint({read("x"), read("y"), read("z")}));
    }

    void readTriangle(const XmlStream& xml)
    {
        if (!isNamed(xml, "triangle"))
            return;
        std::array<int64_t, 3> corners;
        const char* const attributes[] = {"v1", "v2", "v3"};
        for (int corner = 0; corner < 3; ++corner) {
            corners[corner] = parseInteger(numberText(xml, attributes[corner]));
            if (m_verticesRead)
                vertexAt(corners[corner]);
        }
        // A writer may put the triangles first; they wait for the vertices.
        if (m_verticesRead)
            add(corners);
        else
            m_early.push_back(corners);
    }

    const hyLinear::PointFlt& vertexAt(int64_t index) const
    {
        if (uint64_t(index) >= m_vertices.size())
            throw FormatError("a triangle names vertex " + std::to_string(index) +
                              ", which is not there");
        return m_vertices[index];
    }

    void add(const std::array<int64_t, 3>& corners)
    {
        builder().addTriangle(vertexAt(corners[0]), vertexAt(corners[1]), vertexAt(corners[2]));
    }

    // Made once all vertices are known, which tell how large the mesh will be.
    zoWFT::MeshBuilder& builder()
    {
        if (!m_builder)
            m_builder.emplace(2 * m_vertices.size());
        return *m_builder;
    }

    double m_unit;
    std::vector<hyLinear::PointFlt> m_vertices;
    bool m_verticesRead = false;
    std::vector<std::array<int64_t, 3>> m_early;
    std::optional<zoWFT::MeshBuilder> m_builder;
};

// The twelve numbers are in the order of our own matrices.
hyLinear::AffineMatrix readTransform(std::string_view text, double unit)
{
    hyLinear::AffineMatrix transform;
    if (text.empty())
        return transform;
    WordReader words(text);
    for (double& element : transform.m)
        element = parseNumber(words.wordOfAnyLine());
    if (!words.wordOfAnyLine().empty())
        throw FormatError("a transform has more than twelve numbers");
    return transform.setTranslation(transform.translation() * unit);
}

// What the instances of one document share as it is read.
struct Context {
    std::shared_ptr<const std::string> ownPath;
    double unit;
    size_t& instances; // of the archive, read so far
};

// The same path as the last one that the document named is shared, not copied again.
std::shared_ptr<const std::string> pathOf(const XmlStream& xml, const Context& context,
                                          std::shared_ptr<const std::string>& last)
{
    const std::string* path = xml.attributeOfLocalName("path");
    if (!path)
        return context.ownPath;
    if (!last || *last != *path)
        last = std::make_shared<const std::string>(*path);
    return last;
}

std::vector<ThreeMfModel::Instance> readInstances(XmlStream& xml, std::string_view name,
                                                  Context& context)
{
    std::vector<ThreeMfModel::Instance> instances;
    std::shared_ptr<const std::string> lastPath;
    forEachChild(xml, [&] {
        if (!isNamed(xml, name))
            return;
        // Refused here, before the rest of the document can take memory to no purpose.
        if (++context.instances > kMaxPlacedObjects)
            throw tooManyCopies();
        instances.push_back({pathOf(xml, context, lastPath),
                             parseInteger(numberText(xml, "objectid")),
                             readTransform(text(xml, "transform"), context.unit)});
    });
    return instances;
}

void readObject(XmlStream& xml, Context& context, std::map<int64_t, ThreeMfModel::Object>& objects)
{
    if (!isNamed(xml, "object"))
        return;
    ThreeMfModel::Object& object = objects[parseInteger(numberText(xml, "id"))];
    object.name = text(xml, "name");
    object.components.clear();
    bool hasMesh = false, hasComponents = false;
    forEachChild(xml, [&] {
        if (!hasMesh && isNamed(xml, "mesh")) {
            hasMesh = true;
            object.mesh = MeshReader(context.unit).read(xml);
        } else if (!hasComponents && isNamed(xml, "components")) {
            hasComponents = true;
            object.components = readInstances(xml, "component", context);
        }
    });
}

} // namespace

FormatError tooManyCopies()
{
    return FormatError("it places too many copies of its objects");
}

ThreeMfModel::ThreeMfModel(const std::string& path, XmlStream& xml, size_t& instances)
{
    bool hasModel = false;
    while (xml.next(0)) {
        if (hasModel || !isNamed(xml, "model"))
            continue;
        hasModel = true;
        Context context{std::make_shared<const std::string>(path), unitOf(xml), instances};
        bool hasResources = false, hasBuild = false;
        forEachChild(xml, [&] {
            if (!hasResources && isNamed(xml, "resources")) {
                hasResources = true;
                forEachChild(xml, [&] { readObject(xml, context, objects); });
            } else if (!hasBuild && isNamed(xml, "build")) {
                hasBuild = true;
                buildItems = readInstances(xml, "item", context);
            }
        });
    }
    if (!hasModel)
        throw FormatError(quoted(path) + " is not a model");
}

std::string findRootModel(XmlStream& xml)
{
    // The first model named is the one, but the rest is read too, to the checksum at its end.
    std::optional<std::string> target;
    bool hasList = false;
    while (xml.next(0)) {
        if (hasList || !isNamed(xml, "Relationships"))
            continue;
        hasList = true;
        forEachChild(xml, [&] {
            if (!target && hyString::endsWith(text(xml, "Type"), "/3dmodel"))
                target = text(xml, "Target");
        });
    }
    if (!target)
        throw FormatError("the archive names no model");
    return *target;
}

} // namespace zoPRP
