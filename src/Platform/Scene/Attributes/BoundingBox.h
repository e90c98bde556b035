// The extent of an object's mesh, or of a part of it. Supports do not count.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Scene/Attribute.h"
#include "Scene/SubObject.h"
#include "Shapes/Boxes.h"
#include "Weft/Mesh.h"

namespace zoDMD {

class BoundingBox : public Attribute {
public:
    using Attribute::Attribute;

    // The tight box along the world's axes.
    hyLinear::Range3d getWorldSpace() const;
    hyLinear::Range3d getWorldSpace(const SubObject& part) const;

    // The box along the object's own axes, carried into the world.
    hyGeom::OrientedBox getOrientedWorldSpace() const;
    hyGeom::OrientedBox getOrientedWorldSpace(const SubObject& part) const;

private:
    hyLinear::Range3d extent(const hyLinear::AffineMatrix& matrix, const SubObject& part) const;

    // The box before the translation, so that dragging a mesh does not visit its vertices.
    struct Cache {
        hy::Reference<const zoWFT::Mesh> mesh;
        hyLinear::AffineMatrix linearPart;
        hyLinear::Range3d box;
    };
    mutable Cache m_cache;
};

} // namespace zoDMD
