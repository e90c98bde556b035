/*
 * Draws the printer around the meshes: bed model, edges of the build volume, shown walls and floor
 * grid. The bed is loaded lazily, when onDraw finds the printer visible and no elements present;
 * loadBedElements unpacks the type's archive into a temporary folder and pairs each group of the
 * model with a shader. That folder and the elements share one lifetime, ended by dropBedElements.
 * followPrinterType runs before the bed is drawn, so a bed of another type is dropped first. The
 * volume, walls and grid are rebuilt from the printer on every draw.
 */
#include "Sceneview/MeshDraws/VDTPrinterDraw.h"

#include "Keel/OS/File.h"
#include "Keel/OS/StopSignals.h"
#include "Reflection/Conversions/Foundation.h"
#include "Reflection/Reader.h"
#include "Render/Shaders/StockShaders.h"
#include "Resources/Images/FilenameImageKeyData.h"
#include "Sceneview/Timers/Timers.h"
#include "Shapes/Mesh/Construct.h"
#include "Shapes/Mesh/MeshObjFile.h"
#include "Trellis/ItemTags.h"
#include "Trellis/Services/CallInfo.h"
#include "Trellis/Services/Registry.h"
#include "Trellis/ZipReader.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <iostream>
#include <string_view>

namespace zoDMG {

using hyUtil::Color;
using namespace hyLinear;

namespace {

constexpr double kGridSpacing = 0.25; // length units of the document
constexpr Color kUnsetGridColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kWallColor{0.95f, 0.34f, 0.35f, 1.0f};
constexpr float kWallLineWidth = 5.0f; // pixels
constexpr float kWallAlpha = 0.1f;
constexpr double kWallEdgeLift = 0.001; // along the wall's normal, against z-fighting
// Walls from this index on get the translucent rectangle alone, without a line.
constexpr size_t kWallsWithEdges = 4;
constexpr float kMajorAlpha = 0.5f, kMinorAlpha = 0.25f;
// The window's line on its status bar: (text, kind).
constexpr std::string_view kShowStatus = "zo.uiOnMessage";

// Read on every draw, so a new registry value shows at the next one.
Color gridColor()
{
    const zoRFL::Value value = zoSupport::getRegistryKey("zo.veldt.gridColor");
    return value.isNull() ? kUnsetGridColor : value.as<Color>();
}

bool isFunction(const zoRFL::Value& value)
{
    return zoRFL::Reader(*value.stack()).isFunction();
}

// The suffix is lowered before the comparison, so "Bed.OBJ" counts as a model too.
bool hasSuffixObj(const hyOS::Filename& path)
{
    std::wstring suffix = path.baseSuffix();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return suffix == L"obj";
}

// Builds either the major or the minor lines, because the two sets are drawn with different alpha.
// A position in xs gives a line along y from hy to -hy, and one in ys a line along x.
hy::Reference<hyGeom::CompactMesh> gridLines(const std::vector<std::pair<float, bool>>& xs,
                                             const std::vector<std::pair<float, bool>>& ys,
                                             double hx, double hy, bool major)
{
    auto mesh = hy::make<hyGeom::CompactMesh>();
    auto& vertices = mesh->getVertices();
    const auto addLine = [&](const hyGeom::MeshVertex& a, const hyGeom::MeshVertex& b) {
        const int first = int(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        mesh->getLines().push_back({first, first + 1});
    };
    for (const auto& [x, isMajor] : xs) {
        if (isMajor == major)
            addLine({x, float(hy), 0}, {x, float(-hy), 0});
    }
    for (const auto& [y, isMajor] : ys) {
        if (isMajor == major)
            addLine({float(-hx), y, 0}, {float(hx), y, 0});
    }
    // One colour for each vertex, so this has to follow the last addLine.
    mesh->getColors().assign(vertices.size(), Color::white);
    return mesh;
}

} // namespace

// Holds the loaded bed, the type it was loaded for, and a message waiting to be shown.
struct VDTPrinterDraw::Impl {
    std::list<BedElement> bedElements;
    std::string printerTypeID;
    // The type's bed archive unpacks to more than its bound, and is not tried again.
    bool bedRefused = false;
    // Where the bed's textures load from, on first use; kept while the elements are, and removed
    // by a stop of the program as well.
    hyOS::Filename extracted;
    // Covers the folder if the program is stopped; in the normal course dropBedElements deletes it
    // through the path above.
    hyOS::StagedPath staged;
    // A line for the user, which waits for the end of the draw that found it: a draw is no place
    // to repaint other widgets, nor to wait for an answer.
    std::string notice;
    // The timer's callback holds a bare pointer to this Impl, so the Impl owns the timer and the
    // two end together.
    std::unique_ptr<zoEV::Timer> noticeTimer;

    // On the window's status bar; without a window (the server, tests) on the error stream.
    void tell(std::string line)
    {
        auto* timers = zoSupport::ci().find<zoEV::Timers>();
        if (!timers || !isFunction(zoSupport::getRegistryKey(kShowStatus))) {
            std::cerr << line << std::endl;
            return;
        }
        // A second message before the timer fires replaces the first, text and timer alike.
        notice = std::move(line);
        noticeTimer = timers->create(0);
        noticeTimer->sigTimer.addCallback([this](zoEV::Timer*) { showNotice(); });
    }

    void showNotice()
    {
        // The text is taken out before the timer is released, and the function is looked up again
        // because it may have been unregistered since tell().
        const std::string line = std::move(notice);
        noticeTimer.reset();
        if (const zoRFL::Value show = zoSupport::getRegistryKey(kShowStatus); isFunction(show))
            show(line, "warning");
        else
            std::cerr << line << std::endl;
    }
};

// The printer is kept by reference and not owned, so it must be non-null and outlive this draw.
VDTPrinterDraw::VDTPrinterDraw(DocumentDraw* documentDraw, zoDMD::VDTPrinter* printer)
    : ObjectDraw(documentDraw, printer->owner()), m_printer(*printer),
      m_impl(std::make_unique<Impl>())
{}

VDTPrinterDraw::~VDTPrinterDraw()
{
    dropBedElements();
}

const std::list<VDTPrinterDraw::BedElement>& VDTPrinterDraw::bedElements() const
{
    return m_impl->bedElements;
}

// Deletes the folder before giving up its staging, so that a stop in between still finds it
// covered. With nothing loaded the path is empty and no file is touched.
void VDTPrinterDraw::dropBedElements()
{
    m_impl->bedElements.clear();
    if (!m_impl->extracted.empty())
        hyOS::File(m_impl->extracted).deleteSelf();
    m_impl->extracted = {};
    m_impl->staged = {};
}

// Compares the type's id with the one last seen. A new type also clears the refusal, so that its
// own archive gets a try.
void VDTPrinterDraw::followPrinterType()
{
    const std::string id = m_printer.printerTypeID();
    if (id == m_impl->printerTypeID)
        return;
    dropBedElements();
    m_impl->printerTypeID = id;
    m_impl->bedRefused = false;
}

// Only a change of the printer attribute can bring another type, but any modification asks for a
// redraw.
void VDTPrinterDraw::onObjectModified(const zoDMD::Modification& change)
{
    if (dynamic_cast<const zoDMD::TypedMod<zoDMD::VDTPrinter>*>(&change))
        followPrinterType();
    setModified();
}

// Unpacks the archive, reads the first OBJ model in it and fills the bed elements. On every
// failure the element list is left empty.
void VDTPrinterDraw::loadBedElements()
{
    const hyUtil::JSON& path = m_printer.printerType()["build_volume"]["bed_file_id"];
    if (!path.isString() || path.get<std::string>().empty() || m_impl->bedRefused)
        return;

    // A repeated call thus replaces the bed instead of appending to it.
    dropBedElements();
    // What the archive holds is the user's, and no one else's to read while the bed is loaded.
    hyOS::Filename directory;
    // The callable fills the outer variable by reference and returns an empty path on failure,
    // which the check below relies on.
    m_impl->staged = hyOS::StagedPath(
        [&] { return hyOS::createTmpDirectory(directory) ? hyOS::Filename() : directory; });
    if (directory.empty())
        return;
    m_impl->extracted = directory;

    std::vector<hyOS::Filename> files;
    hyZip::Reader archive;
    if (!archive.openZipFile(path.get<std::string>())) {
        if (const hyUtil::Error refused = archive.unZipFiles(directory, files)) {
            m_impl->tell("Warning: the bed " + path.get<std::string>() +
                         " is not drawn: " + refused.message());
            // Keeps later draws from unpacking the same archive and repeating the message until
            // the type changes.
            m_impl->bedRefused = true;
        }
    }
    archive.close();

    const auto model = std::find_if(files.begin(), files.end(), hasSuffixObj);
    hyGeom::MeshObjFile obj;
    // A model that cannot be read has no groups, and the bed is not drawn.
    if (model != files.end())
        hyGeom::meshReadObj2(*model, directory, obj);

    // Exactly one shader is pushed for each material, so a group's material number indexes both
    // lists.
    std::vector<hy::Reference<zoGR::Shader>> shaders;
    for (const hyGeom::MeshObjFile::Material& material : obj.materials) {
        if (!material.texture.empty())
            shaders.push_back(hy::make<zoGR::UVLambertShader>(
                zoRES::FilenameImageKey::create(material.texture.name(), 0)));
        else
            shaders.push_back(hy::make<zoGR::LambertShader>(material.color));
    }
    // One black shader is shared by all groups whose material number is out of range. With two
    // materials, 0 and 1 are found, while -1 and 2 get black.
    hy::Reference<zoGR::Shader> unknownMaterial;
    for (const hyGeom::MeshObjFile::Group& group : obj.groups) {
        hy::Reference<zoGR::Shader> shader;
        if (group.material >= 0 && group.material < int(shaders.size())) {
            shader = shaders[group.material];
        } else {
            if (!unknownMaterial)
                unknownMaterial = hy::make<zoGR::LambertShader>(Color{0, 0, 0, 1});
            shader = unknownMaterial;
        }
        m_impl->bedElements.push_back({group.mesh, shader});
    }
    // Without elements nothing needs the textures, so the folder goes at once.
    if (m_impl->bedElements.empty())
        dropBedElements();
}

// For size 1.2 the half is 0.6 and the result is -0.6, -0.5, -0.25, 0, 0.25, 0.5, 0.6, with only 0
// major. A size of 0 gives a single position.
std::vector<std::pair<float, bool>> VDTPrinterDraw::gridPositions(double size)
{
    // The factor 4 is the number of grid steps in one unit, so it must change together with
    // kGridSpacing.
    const double h = size / 2, q = 4 * h;
    std::vector<float> positions{float(-h)};
    const double remainder = std::fmod(h, kGridSpacing);
    // The first multiple inside the border: for a half of 0.6 the remainder is 0.1 and the start
    // -0.5. For 0.5 the border is itself a multiple, so the start is one step further, at -0.25.
    float position = float(remainder > 0 ? remainder - h : kGridSpacing - h);
    // A whole q means that the borders fall on multiples and are already counted: 5 positions for
    // size 1. Otherwise the two borders come on top: 7 for size 1.2, where q is 2.4.
    const size_t count =
        q == std::floor(q) ? size_t(2 * std::floor(q) + 1) : size_t(2 * std::floor(q) + 3);
    // The loop ends by count and not by comparing positions, so rounding in the running sum cannot
    // add or lose a line. One place is kept for the far border.
    while (positions.size() + 1 < count) {
        positions.push_back(position);
        position += float(kGridSpacing);
    }
    if (count > 1)
        positions.push_back(float(h));

    std::vector<std::pair<float, bool>> marked;
    for (float p : positions)
        marked.emplace_back(p, std::fabs(p - std::trunc(p)) < hyLinear::epsilonTolFlt);
    return marked;
}

// Visibility governs the bed alone; the volume's edges, the walls and the grid are drawn either
// way.
void VDTPrinterDraw::onDraw(zoGR::DrawContext& context, SelectionRange, SelectionRange,
                            const hy::Reference<zoGR::DrawPolicy>&)
{
    // Also after an undo, which brings no modification of the printer.
    followPrinterType();

    zoGR::Draw draw(context, static_cast<ObjectDraw*>(this));
    // Printer items never count for the camera, whether or not the bed is shown.
    draw.setType(zoGR::ItemType::Printer);

    if (m_printer.visible()) {
        if (m_impl->bedElements.empty())
            loadBedElements();
        draw.setDebugString("VDTPrinter");
        draw.setSpace(zoGR::Space::World);
        draw.setColor(Color::white);
        draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
        draw.setPickable(false);
        draw.addTag(zoSupport::VDTBedElementTag);
        for (const BedElement& element : m_impl->bedElements) {
            draw.setMesh(element.mesh);
            draw.setShader(element.shader);
            draw.emit();
            // Shader and geometry are cleared so that the items after the bed do not inherit them.
            draw.setShader(nullptr);
            draw.setGeometry(nullptr);
        }
        draw.removeTag(zoSupport::VDTBedElementTag);
    }

    const Color grid = gridColor();
    const Range3d volume = m_printer.bbox();

    auto edges = hy::make<hyGeom::CompactMesh>();
    hyGeom::constructBoxEdgeLineStrips(volume, *edges);
    draw.setSpace(zoGR::Space::World);
    draw.setColor(Color::white);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    draw.setMesh(edges);
    draw.setColor(grid);
    draw.setPickable(false);
    draw.emit();

    draw.setShader(hy::make<zoGR::SolidColorShader>(kWallColor, kWallLineWidth));
    const zoDMD::VDTPrinter::Walls walls = m_printer.walls();
    for (size_t i = 0; i < walls.size(); ++i) {
        if (!walls[i].shown)
            continue;
        const ParamPlane& plane = walls[i].plane;
        auto rectangle = hy::make<hyGeom::CompactMesh>();
        hyGeom::constructRectangle(plane, *rectangle);
        draw.setColor({kWallColor.r, kWallColor.g, kWallColor.b, kWallAlpha});
        draw.setMesh(rectangle);
        draw.emit();
        // The line runs along the wall's v = 0 side, from u = 0 to u = 1, moved off the rectangle
        // by the lift.
        if (i < kWallsWithEdges) {
            const Vector lift = Vector(plane.normal) * kWallEdgeLift;
            auto line = hy::make<hyGeom::CompactMesh>();
            hyGeom::constructLineSegment({plane.eval(0, 0) + lift, plane.eval(1, 0) + lift}, *line,
                                         0, 1);
            draw.setColor(kWallColor);
            draw.setMesh(line);
            draw.emit();
        }
    }

    // The positions are symmetric about zero, so the transform below moves the grid to the middle
    // of the volume in x and y and leaves it at height 0.
    const auto xs = gridPositions(m_printer.envelopeX()), ys = gridPositions(m_printer.envelopeY());
    const double hx = m_printer.envelopeX() / 2, hy = m_printer.envelopeY() / 2;
    // The plate is centred on the origin; the grid lies on it.
    draw.setTransform(AffineMatrix().translate(
        Vector((volume.min.x + volume.max.x) / 2, (volume.min.y + volume.max.y) / 2, 0)));
    draw.setSpace(zoGR::Space::World);
    draw.setColor(grid);
    draw.setDepthInteraction(zoGR::DepthInteraction::Normal);
    // Two passes, major lines first. The alpha of the configured colour is ignored in favour of
    // the pass's own.
    for (const auto& [major, alpha] : {std::pair{true, kMajorAlpha}, {false, kMinorAlpha}}) {
        const Color color{grid.r, grid.g, grid.b, alpha};
        draw.setShader(hy::make<zoGR::LineShader>(color));
        draw.setColor(color);
        draw.setMesh(gridLines(xs, ys, hx, hy, major));
        draw.setPickable(false);
        draw.emit();
    }
    draw.setShader(nullptr);
}

} // namespace zoDMG
