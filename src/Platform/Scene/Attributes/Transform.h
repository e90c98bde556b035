// Where an object stands in the build volume.
#pragma once

#include "Keel/Linear/AffineMatrix.h"
#include "Scene/Undo/Undoable.h"

namespace zoDMD {

class Transform : public Attribute {
public:
    explicit Transform(Object& owner, const hyLinear::AffineMatrix& objToWorld = {})
        : Attribute(owner), m_objToWorld(*this, objToWorld)
    {}

    const hyLinear::AffineMatrix& getObjToWorld() const { return m_objToWorld.get(); }
    void setObjToWorld(const hyLinear::AffineMatrix& objToWorld)
    {
        if (objToWorld == getObjToWorld())
            return;
        m_objToWorld.set(objToWorld);
        notify(TypedMod<Transform>(this));
    }

private:
    Undoable<hyLinear::AffineMatrix> m_objToWorld;
};

// The identity for an object without a transform.
inline hyLinear::AffineMatrix objToWorld(const Object& object)
{
    const auto* transform = object.find<Transform>();
    return transform ? transform->getObjToWorld() : hyLinear::AffineMatrix();
}

} // namespace zoDMD
