/*
 * Collects a PostScript page as text in memory and writes it to the file in one go. Constructing a
 * Page puts down the header, the short drawing operators and a frame, so that the write methods,
 * which only append, can use those operators. Mesh vertices and extra points go through at(),
 * which maps the mesh's bounding box to the drawing box. PostScript paints in sequence, so the
 * order of the write calls decides what covers what.
 */
#include "Modeling/TopoMeshToPSExport.h"

#include "Keel/OS/AtomicFile.h"

using namespace hyGeom;
using namespace hyLinear;

namespace hyModeling {
namespace {

constexpr Point2 kPageSize(595, 842); // pt
// From (148.75, 210.5) to (446.25, 631.5).
constexpr Range2d kDrawingBox(kPageSize * 0.25, kPageSize * 0.75);
constexpr double kFrameMargin = 5; // pt

// The operators that end a path take its last point themselves, so a triangle is written as two
// points with m and l and a third with pf. Filling uses up the path, so pf does it between gsave
// and grestore and still has the path to stroke.
constexpr const char* kProlog = "/m {moveto} bind def\n"
                                "/l {lineto} bind def\n"
                                "/s {setrgbcolor} bind def\n"
                                "/sg {setgray} bind def\n"
                                "/slw {setlinewidth} bind def\n"
                                "/sls {setlinestyle} bind def\n"
                                "/gs {gsave} bind def\n"
                                "/gr {grestore} bind def\n"
                                "/pf {lineto closepath gsave 0.9 setgray fill grestore 1.1 "
                                "setlinewidth 0.25 setgray stroke} bind def\n"
                                "/lx {lineto closepath stroke} bind def\n"
                                "/lf {lineto closepath fill} bind def\n"
                                "/ci2 { 2 0 360 arc closepath stroke } bind def\n"
                                "/cif2 { 2 0 360 arc closepath fill } bind def\n"
                                "%%EndProlog\n";

std::string asText(const Point2& onPage)
{
    return hyString::format("%g %g", onPage.x, onPage.y);
}

class Page {
public:
    explicit Page(const TopoMesh& mesh) : m_mesh(mesh), m_meshBox(meshBoundingBox(mesh))
    {
        writeHeader();
    }

    void writeVertices()
    {
        m_text += "%TopoMesh Points\n";
        for (const TopoMeshVertex vertex : m_mesh.vertices())
            m_text += at(vertex) + "  ci2 \n";
    }

    void writeFaces()
    {
        // Unlike the other headings this one passes through format, where the doubled percent sign
        // comes out as one.
        m_text += hyString::format("%%TopoMesh Faces %d \n", m_mesh.getNumFaces());
        for (const TopoMeshFace face : m_mesh.faces()) {
            const std::vector<TopoMeshVertex> loop = face.vertices();
            for (std::size_t i = 0; i < loop.size(); ++i)
                m_text += at(loop[i]) + (i == 0 ? "  m " : i + 1 < loop.size() ? "  l " : "  pf ");
            m_text += '\n';
        }
    }

    void writeExtraPoints(const std::vector<Point2>& points)
    {
        m_text += "%Extra Points \n";
        for (const Point2& point : points)
            m_text += at(point) + " cif2 \n";
    }

    void writeExtraBoundaries(const std::vector<std::vector<TopoMeshEdge>>& boundaries)
    {
        m_text += "%Extra Boundaries \n [ 3 2 ] 1 setdash \n";
        for (const std::vector<TopoMeshEdge>& loop : boundaries) {
            for (std::size_t i = 0; i < loop.size(); ++i)
                m_text += at(loop[i].start()) + (i == 0                ? " m \n"
                                                 : i + 1 < loop.size() ? " l \n"
                                                                       : " lx \n");
            if (loop.size() == 1)
                m_text += at(loop.front().start()) + " l stroke \n";
        }
    }

    bool save(const hyOS::Filename& path) const
    {
        // The page is ended in a copy, which leaves m_text as it was. writeFile's result is
        // inverted, since this method returns true for success.
        return !hyOS::writeFile(path, m_text + "\nshowpage\n");
    }

private:
    void writeHeader()
    {
        Range2d frame = kDrawingBox;
        frame.grow(kFrameMargin);
        m_text += "%!PS-Adobe \n%%Title: TopoMesh Export\n";
        m_text += "%%BoundingBox: " + asText(frame.min) + ' ' + asText(frame.max) + '\n';
        m_text += kProlog;
        m_text += asText(frame.corner(0)) + " m " + asText(frame.corner(1)) + " l " +
                  asText(frame.corner(3)) + " l " + asText(frame.corner(2)) + " lx \n";
    }

    // Along an axis on which the mesh has no extent, everything lies in the middle.
    std::string at(const Point2& point) const
    {
        // With a mesh 10 wide, a point 2 from its left side lands at 148.75 + 2 * 29.75 = 208.25.
        // Extra points may lie outside the mesh's box, and then fall outside the drawing box at
        // the same scale.
        Point2 onPage = kDrawingBox.mid();
        for (int axis = 0; axis < 2; ++axis) {
            if (const double extent = m_meshBox.size()[axis]; extent > 0)
                onPage[axis] = kDrawingBox.min[axis] + (point[axis] - m_meshBox.min[axis]) *
                                                           (kDrawingBox.size()[axis] / extent);
        }
        return asText(onPage);
    }

    std::string at(TopoMeshVertex vertex) const { return at(Point2(vertex.position())); }

    const TopoMesh& m_mesh;
    BoundingBox m_meshBox;
    std::string m_text;
};

} // namespace

bool TopoMeshToPSExport::operator()(const hyOS::Filename& path) const
{
    Page page(m_mesh);
    page.writeVertices();
    page.writeFaces();
    return page.save(path);
}

bool TopoMeshToPSExport::operator()(const hyOS::Filename& path,
                                    const std::vector<std::vector<TopoMeshEdge>>& extraBoundaries,
                                    const std::vector<Point2>& extraPoints) const
{
    Page page(m_mesh);
    // Faces come first because their grey fill would cover parts of the circles and points. The
    // dash pattern set for the boundaries stays in force, so they come last; circles stroked after
    // them would be dashed too.
    page.writeFaces();
    page.writeVertices();
    page.writeExtraPoints(extraPoints);
    page.writeExtraBoundaries(extraBoundaries);
    return page.save(path);
}

} // namespace hyModeling
