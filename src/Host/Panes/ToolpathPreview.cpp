/*
 * Turns the generator's many small preview strips into at most two line meshes for each layer of
 * the job, and draws them. The constructor does the costly merging once, walking the preview
 * layers in the ranges that the layer ends mark off; emit then only hands the finished meshes to
 * the draw with a colour. The layer mark is independent of this and builds its frame anew at each
 * call.
 */
#include "Panes/ToolpathPreview.h"

#include "Render/Shaders/StockShaders.h"

#include <algorithm>

namespace zoQ {
namespace {

// The layers below the one shown keep a little of their colour, enough to read the print's shape.
const hyUtil::Color kDimmed{0.5f, 0.5f, 0.5f, 1};
const hyUtil::Color kMarkColor{1.0f, 0.75f, 0.2f, 1};
constexpr double kMarkMargin = 0.2; // cm around the meshes

// Appends the meshes of one preview layer that have the role to the lines of a job's layer.
void appendLayer(hyGeom::CompactMesh& lines, const zoTPD::VisualizeLayer& layer,
                 zoTPD::PathRole role)
{
    auto& vertices = lines.getVertices();
    auto& colors = lines.getColors();
    for (size_t i = 0; i < layer.meshes.size(); ++i) {
        if (layer.roles[i] != role)
            continue;
        const hyGeom::CompactMesh& strip = *layer.meshes[i];
        // Taken before the insertion, since a strip counts its points from 0: with 10 vertices
        // already there, its points 0, 1, 2 become 10, 11, 12.
        const int first = int(vertices.size());
        vertices.insert(vertices.end(), strip.getVertices().begin(), strip.getVertices().end());
        // Growing the colours to the vertex count gives just the new vertices this strip's colour
        // and keeps the two arrays equally long, which the next strip relies on.
        colors.resize(vertices.size(), layer.colors[i]);
        std::vector<int> points;
        points.reserve(strip.getLineStripPoints().size());
        for (int point : strip.getLineStripPoints())
            points.push_back(first + point);
        lines.addLineStrip(points);
    }
}

// Null for none. Travels are left out: the view shows what is printed.
hy::Reference<hyGeom::CompactMesh> linesOf(const zoTPD::ToolpathGen& generator, int begin, int end,
                                           zoTPD::PathRole role)
{
    auto lines = hy::make<hyGeom::CompactMesh>();
    for (int index = begin; index < std::min(end, generator.numLayers()); ++index)
        appendLayer(*lines, generator.getLayer(index), role);
    // No strips at all gives null, which emitLines skips, so no empty mesh is drawn.
    return lines->getLineStripLengths().empty() ? nullptr : lines;
}

void emitLines(zoGR::Draw& draw, const hy::Reference<hyGeom::CompactMesh>& lines)
{
    if (!lines)
        return;
    draw.setMesh(lines, zoGR::Primitive::Lines);
    draw.emit();
}

} // namespace

ToolpathPreview::ToolpathPreview(const zoTPD::ToolpathGen& generator,
                                 const std::vector<int>& layerEnds)
{
    // Each end is also the next layer's begin: ends of 2 and 5 give the first layer preview layers
    // 0 and 1, and the second 2 to 4. An end that repeats the one before gives a layer with two
    // null meshes, which keeps the numbering in step with the job's.
    int begin = 0;
    for (const int end : layerEnds) {
        Layer layer;
        layer.z = begin < generator.numLayers() ? generator.getLayerZ(begin) : 0;
        layer.shell = linesOf(generator, begin, end, zoTPD::PathRole::Other);
        layer.sparseFill = linesOf(generator, begin, end, zoTPD::PathRole::SparseFill);
        m_layers.push_back(layer);
        begin = end;
    }
}

void ToolpathPreview::emit(zoGR::DrawContext& context, const void* source, int top) const
{
    zoGR::Draw draw(context, const_cast<void*>(source));
    // The toolpaths are there to be seen and are not offered to hit tests.
    draw.setPickable(false);
    draw.setShader(hy::make<zoGR::VertexColorShader>());
    draw.setDebugString("toolpaths");
    for (int index = 0; index <= std::min(top, numLayers() - 1); ++index) {
        const Layer& layer = m_layers[index];
        draw.setColor(index == top ? hyUtil::Color::white : kDimmed);
        emitLines(draw, layer.shell);
        if (index == top)
            emitLines(draw, layer.sparseFill);
    }
}

void emitLayerMark(zoGR::DrawContext& context, const void* source, const hyLinear::Range3d& box,
                   double z)
{
    zoGR::Draw draw(context, const_cast<void*>(source));
    if (box.isEmpty())
        return;
    const float x0 = float(box.min.x - kMarkMargin), x1 = float(box.max.x + kMarkMargin);
    const float y0 = float(box.min.y - kMarkMargin), y1 = float(box.max.y + kMarkMargin);
    auto frame = hy::make<hyGeom::CompactMesh>(4);
    auto& corners = frame->getVertices();
    const float height = float(z);
    corners[0] = {x0, y0, height};
    corners[1] = {x1, y0, height};
    corners[2] = {x1, y1, height};
    corners[3] = {x0, y1, height};
    // Five points over four corners: going back to corner 0 closes the frame.
    frame->addLineStrip({0, 1, 2, 3, 0});
    draw.setPickable(false);
    draw.setShader(hy::make<zoGR::SolidColorShader>(kMarkColor, 2));
    draw.setDebugString("layer mark");
    draw.setMesh(frame, zoGR::Primitive::Lines);
    draw.emit();
}

} // namespace zoQ
