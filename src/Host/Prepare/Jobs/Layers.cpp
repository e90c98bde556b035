/*
 * Checks that placed models fit the printer and slices them into one list of layers. sliceLayers
 * gathers the models in a Stack, which counts the layers and runs the slicer over a range of
 * heights, appending the slices to a shared list from the plate up. A first layer of its own
 * height takes a first run, and the rest a second one that starts at its top. The place of a slice
 * in the list is its layer number, so the runs must go in this order. Lengths are in centimetres
 * and become millimetres only in messages.
 */
#include "Prepare/Jobs/Layers.h"

#include "Keel/String.h"
#include "Prepare/Failure.h"
#include "Slicer/Slicer.h"
#include "Weft/MeshBuilder.h"

#include <cmath>

namespace zoPRP {
namespace {

using Roots = std::vector<hy::Reference<zoSLC::PathNode>>;

constexpr double kMillimetresPerCentimetre = 10;
// Also keeps the count well within the range of an int.
constexpr double kMaxLayers = 1e5;
// The slicer rounds its number of layers up, so a range is given this many layers short.
constexpr double kRoundingSlack = 1e-9;

std::string describe(const hyLinear::Vector& size)
{
    const hyLinear::Vector mm = size * kMillimetresPerCentimetre;
    return hyString::format("%.5g x %.5g x %.5g mm", mm.x, mm.y, mm.z);
}

std::string describePlace(const hyLinear::Range3d& box)
{
    const hyLinear::Point min = box.min * kMillimetresPerCentimetre;
    const hyLinear::Point max = box.max * kMillimetresPerCentimetre;
    return hyString::format("x %.5g to %.5g, y %.5g to %.5g, z %.5g to %.5g mm", min.x, max.x,
                            min.y, max.y, min.z, max.z);
}

// Whether the box would fit somewhere in the volume, the same way up.
bool fitsInSize(const hyLinear::Range3d& box, const hyLinear::Range3d& volume)
{
    for (int axis = 0; axis < 3; ++axis) {
        // The tolerance counts twice because the box may stand out by that much on both sides.
        if (box.size()[axis] > volume.size()[axis] + 2 * zoDMD::kFitTolerance)
            return false;
    }
    return true;
}

hy::Reference<const zoWFT::Mesh> welded(const hyGeom::CompactMesh* mesh)
{
    // A model without supports gives null, which Stack still adds to its list to keep the entries
    // in step with the models.
    if (!mesh)
        return nullptr;
    zoWFT::MeshBuilder builder(mesh->getNumTriangles());
    const auto& vertices = mesh->getVertices();
    for (const auto& [a, b, c] : mesh->getTriangles())
        builder.addTriangle(vertices[a], vertices[b], vertices[c]);
    return builder.build();
}

// The models in the form that the slicer takes.
class Stack {
public:
    explicit Stack(const std::vector<Model>& models)
    {
        for (const Model& model : models) {
            m_meshes.push_back(model.mesh);
            m_supports.push_back(welded(model.supports.get()));
            m_placements.emplace_back(model.placement);
            m_bounds.include(model.bounds());
        }
    }

    const hyLinear::Range3d& bounds() const { return m_bounds; }

    // The number of layers from `bottom` up whose middle lies below the top.
    int countLayers(double bottom, double height) const
    {
        // Rounding to the nearest number is what puts the limit at a layer's middle. With layers
        // of 0.1 cm, a height of 1.04 cm gives 10 layers; 1.06 cm gives 11, as the middle of the
        // eleventh lies at 1.05 cm.
        const double count = std::round((m_bounds.max.z - bottom) / height);
        // The test is negated so that NaN, from dividing zero by a zero height, fails it too.
        if (!(height > 0 && count <= kMaxLayers))
            throw Failure("The layer height is too small");
        // The count is negative when the models end well below `bottom`, as when they are lower
        // than the first layer.
        return int(std::max(count, 0.0));
    }

    void cut(double bottom, double height, int count, Roots& roots) const
    {
        hyLinear::Range3d range = m_bounds;
        range.min.z = bottom;
        // An exact multiple could come out a hair too large in floating point, and rounding up
        // would then add a layer: 10 layers might become 11.
        range.max.z = bottom + (count - kRoundingSlack) * height;
        zoSLC::Slicer slicer(m_meshes, m_supports, m_placements, range, height);
        slicer.buildSlices();
        const auto slicing = slicer.getSlicing();
        for (int i = 0; i < slicing->numSlices(); ++i)
            roots.emplace_back(slicing->getSlice(i));
    }

private:
    // These three lists run in parallel: entry i of each belongs to model i.
    std::vector<hy::Reference<const zoWFT::Mesh>> m_meshes;
    std::vector<hy::Reference<const zoWFT::Mesh>> m_supports;
    std::vector<hyLinear::AffineMatrixFlt> m_placements;
    hyLinear::Range3d m_bounds;
};

} // namespace

void requireFit(const std::vector<Model>& models, const zoDMD::PrintSetup& setup, double lift)
{
    const hyLinear::Range3d volume = setup.buildVolume();
    for (const Model& model : models) {
        hyLinear::Range3d box = model.bounds();
        // Only the top is raised, so the box also covers the room that the lift opens beneath the
        // model.
        box.max.z += lift;
        if (setup.holds(box))
            continue;
        // Tells a model that is too large from one that is badly placed. In a volume 25 cm wide, a
        // model 30 cm wide gets the first message, while one 10 cm wide that spans x from 20 to 30
        // cm gets the second.
        if (!fitsInSize(box, volume)) {
            throw Failure(model.name + " (" + describe(box.size()) +
                          ") does not fit the build volume (" + describe(volume.size()) + ")");
        }
        throw Failure(model.name + " stands partly outside the build volume at its position (" +
                      describePlace(box) + "; the build volume: " + describePlace(volume) + ")");
    }
}

hy::Reference<zoSLC::Slicing> sliceLayers(const std::vector<Model>& models, double firstHeight,
                                          double height)
{
    const Stack stack(models);
    Roots roots;
    // The slicer cuts at even steps, so a first layer of its own height takes a run of its own.
    const double bottom = firstHeight == height ? 0 : firstHeight;
    // With a first layer of 0.03 cm and others of 0.02 cm, this cuts from 0 to 0.03 and the run
    // below goes on from 0.03. With equal heights, one run from 0 does it all.
    if (bottom != 0)
        stack.cut(0, firstHeight, 1, roots);
    stack.cut(bottom, height, stack.countLayers(bottom, height), roots);

    // Only empty slices at the top are dropped. One further down, such as a gap between two parts,
    // must stay, or the slices above it would move down a layer.
    while (!roots.empty() && (!roots.back() || roots.back()->children().empty()))
        roots.pop_back();
    if (roots.empty())
        throw Failure(
            "The model slices to nothing: it is thinner than a layer, or encloses no solid");
    // The last argument is how much taller the first layer is than the others. With 0.03 and 0.02
    // cm it is 0.01, which puts the top of slice i at 0.01 + (i + 1) * 0.02.
    return hy::make<zoSLC::Slicing>(roots, stack.bounds(), float(height),
                                    float(firstHeight - height));
}

} // namespace zoPRP
