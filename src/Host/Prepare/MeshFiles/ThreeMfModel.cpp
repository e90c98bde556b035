#include "Prepare/MeshFiles/ThreeMfModel.h"

#include "Keel/String.h"
#include "Prepare/MeshFiles/Parsing.h"
#include "Weft/MeshBuilder.h"

#include <pugixml.hpp>

namespace zoPRP {
namespace {

constexpr std::pair<std::string_view, double> kCentimetresPerUnit[] = {
    {"micron", 1e-4}, {"millimeter", 0.1}, {"centimeter", 1.0},
    {"inch", 2.54},   {"foot", 30.48},     {"meter", 100.0},
};

// The document is parsed inside `xml`, which must outlive it.
pugi::xml_document parseXml(std::string& xml)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer_inplace(xml.data(), xml.size());
    if (!result)
        throw FormatError(std::string("its XML is damaged: ") + result.description());
    return document;
}

// Namespace prefixes are the writer's choice, so names are compared without them.
template <class Item>
bool isNamed(const Item& item, std::string_view localName)
{
    const std::string_view name = item.name();
    return name.substr(name.find(':') + 1) == localName;
}

pugi::xml_node child(pugi::xml_node parent, std::string_view localName)
{
    return parent.find_child([&](pugi::xml_node node) { return isNamed(node, localName); });
}

template <class Visit>
void forEachChild(pugi::xml_node parent, std::string_view localName, Visit visit)
{
    for (pugi::xml_node node : parent.children()) {
        if (isNamed(node, localName))
            visit(node);
    }
}

// A number may have blanks around it.
std::string_view numberText(pugi::xml_node node, const char* attribute)
{
    std::string_view text = node.attribute(attribute).value();
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

double unitOf(pugi::xml_node model)
{
    const std::string_view name = model.attribute("unit").as_string("millimeter");
    for (const auto& [known, centimetres] : kCentimetresPerUnit) {
        if (name == known)
            return centimetres;
    }
    throw FormatError("the unit " + quoted(name) + " is not known");
}

hy::Reference<zoWFT::Mesh> readMesh(pugi::xml_node mesh, double unit)
{
    std::vector<hyLinear::PointFlt> vertices;
    forEachChild(child(mesh, "vertices"), "vertex", [&](pugi::xml_node vertex) {
        const auto read = [&](const char* axis) {
            return unit * parseNumber(numberText(vertex, axis));
        };
        vertices.push_back(checkedPoint({read("x"), read("y"), read("z")}));
    });

    zoWFT::MeshBuilder builder(2 * vertices.size());
    forEachChild(child(mesh, "triangles"), "triangle", [&](pugi::xml_node triangle) {
        const auto corner = [&](const char* attribute) {
            const int64_t index = parseInteger(numberText(triangle, attribute));
            if (uint64_t(index) >= vertices.size())
                throw FormatError("a triangle names vertex " + std::to_string(index) +
                                  ", which is not there");
            return vertices[index];
        };
        builder.addTriangle(corner("v1"), corner("v2"), corner("v3"));
    });
    return builder.build();
}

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

std::vector<ThreeMfModel::Instance> readInstances(pugi::xml_node parent, std::string_view localName,
                                                  const std::string& ownPath, double unit)
{
    std::vector<ThreeMfModel::Instance> instances;
    forEachChild(parent, localName, [&](pugi::xml_node node) {
        const pugi::xml_attribute path = node.find_attribute(
            [](pugi::xml_attribute attribute) { return isNamed(attribute, "path"); });
        instances.push_back({path.as_string(ownPath.c_str()),
                             parseInteger(numberText(node, "objectid")),
                             readTransform(node.attribute("transform").value(), unit)});
    });
    return instances;
}

} // namespace

ThreeMfModel::ThreeMfModel(const std::string& path, std::string xml)
{
    const pugi::xml_document document = parseXml(xml);
    const pugi::xml_node model = child(document, "model");
    if (!model)
        throw FormatError(quoted(path) + " is not a model");
    const double unit = unitOf(model);

    forEachChild(child(model, "resources"), "object", [&](pugi::xml_node node) {
        Object& object = objects[parseInteger(numberText(node, "id"))];
        object.name = node.attribute("name").value();
        if (const pugi::xml_node mesh = child(node, "mesh"))
            object.mesh = readMesh(mesh, unit);
        object.components = readInstances(child(node, "components"), "component", path, unit);
    });
    buildItems = readInstances(child(model, "build"), "item", path, unit);
}

std::string findRootModel(std::string relationshipsXml)
{
    const pugi::xml_document document = parseXml(relationshipsXml);
    for (pugi::xml_node relationship : child(document, "Relationships").children()) {
        if (hyString::endsWith(relationship.attribute("Type").value(), "/3dmodel"))
            return relationship.attribute("Target").value();
    }
    throw FormatError("the archive names no model");
}

} // namespace zoPRP
