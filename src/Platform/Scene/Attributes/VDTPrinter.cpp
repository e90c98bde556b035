/*
 * Keeps the chosen print setup as undoable state and works out from its build volume whether a
 * mesh fits and which walls the meshes reach beyond. When the document signals a change, the walls
 * are computed afresh, and the owner's listeners are told only if the set of shown walls differs
 * from the last one.
 */
#include "Scene/Attributes/VDTPrinter.h"

#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Document.h"

namespace zoDMD {

using namespace hyLinear;

namespace {

// The normal points inwards, so a corner outside gives a negative distance. Eight corners suffice
// because a box is convex; an empty box reaches beyond nothing.
bool reachesBeyond(const Range3d& box, const ParamPlane& wall)
{
    for (int i = 0; i < 8 && !box.isEmpty(); ++i) {
        if (dot(box.corner(i) - wall.origin, wall.normal) < -kFitTolerance)
            return true;
    }
    return false;
}

} // namespace

VDTPrinter::VDTPrinter(Object& owner) : Attribute(owner), m_setup(*this, {})
{
    owner.document().sigChanged.addCallback(m_client, [this] { onDocumentChanged(); });
}

void VDTPrinter::setSetup(PrintSetup setup)
{
    // An equal setup returns here, so it neither enters the history nor notifies anyone.
    const PrintSetup& old = this->setup();
    if (setup.printerType == old.printerType && setup.profile == old.profile &&
        setup.material == old.material)
        return;
    m_setup.set(std::move(setup));
    notify(TypedMod<VDTPrinter>(this));
}

std::string VDTPrinter::printerTypeID() const
{
    const hyUtil::JSON& id = printerType()["id"];
    return id.isString() ? id.get<std::string>() : std::string();
}

bool VDTPrinter::meshFitsInBuildVolume(const Object& object) const
{
    const auto* box = object.find<BoundingBox>();
    // Without a bounding box or a build volume there is nothing to compare, and the mesh counts as
    // fitting.
    return !box || bbox().isEmpty() || setup().holds(box->getWorldSpace());
}

VDTPrinter::Walls VDTPrinter::walls() const
{
    const Range3d volume = bbox();
    if (volume.isEmpty())
        return {};

    // Corners by Range3d::corner: the origin, the end of u and the end of v, so that u × v is
    // inward.
    constexpr int kCorners[][3] = {{1, 0, 5}, {3, 1, 7}, {2, 3, 6},
                                   {0, 2, 4}, {4, 6, 5}, {0, 1, 2}};
    Range3d meshes;
    for (const Object* object : owner()->document().meshes())
        meshes.include(object->find<BoundingBox>()->getWorldSpace());

    Walls walls;
    for (size_t i = 0; i < walls.size(); ++i) {
        const auto [start, uEnd, vEnd] = kCorners[i];
        const Point origin = volume.corner(start);
        const ParamPlane plane(origin, volume.corner(uEnd) - origin, volume.corner(vEnd) - origin);
        walls[i] = {plane, reachesBeyond(meshes, plane)};
    }
    return walls;
}

void VDTPrinter::setVisible(bool visible)
{
    if (std::exchange(m_visible, visible) != visible)
        owner()->sigModified.send(TypedMod<VDTPrinter>(this));
}

void VDTPrinter::onDocumentChanged()
{
    unsigned shown = 0;
    // The first wall ends up in the highest of six bits: the first side alone gives 32, the floor
    // alone 1, both 33.
    for (const Wall& wall : walls())
        shown = shown << 1 | wall.shown;
    if (std::exchange(m_shownWalls, shown) != shown)
        owner()->sigModified.send(TypedMod<VDTPrinter>(this));
}

} // namespace zoDMD
