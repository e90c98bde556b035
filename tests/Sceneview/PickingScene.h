// A document with all that picking and snapping need, seen from straight above without perspective.
#pragma once

#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Attributes/Mesh.h"
#include "Scene/Attributes/Transform.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/Planes/ModelingPlanes.h"
#include "Sceneview/Selection/CandidateSet.h"
#include "Support/CompactMeshes.h"
#include "Support/DocumentFixture.h"

#include <gmock/gmock.h>

namespace zoDMG {

// Publishes the services that picking and snapping look up, and gives tests a view in which
// positions convert to pixels by simple arithmetic. The document starts empty, and tests add the
// cubes and handles they need.
class PickingScene : public testing::Test, public DocumentFixture {
protected:
    // Follows from the viewport and frustum set below, 2000 pixels over 20 cm, and has to change
    // along with them.
    static constexpr double kPixelsPerCm = 100;

    PickingScene()
    {
        hyGeom::Camera& camera = document.camera().get();
        camera.setViewport({{0, 0}, {2000, 2000}});
        camera.setFrustum({true, {{-10, -10}, {10, 10}}, {1, 100}});
        camera.lookAt({0, 0, 50}, {0, 0, 0}, hyLinear::Vector::unitY);
        planes.setPlane(hyLinear::Plane({}, hyLinear::Normal::unitZ));
    }

    static hyLinear::Point2 pixelAt(double x, double y)
    {
        // The origin is at the middle of the viewport and pixel y runs down, so (1, 2) maps to
        // (1100, 800).
        return {1000 + x * kPixelsPerCm, 1000 - y * kPixelsPerCm};
    }

    // A plain mesh, drawn at once: the unit cube, placed.
    zoDMD::Object* addCube(const hyLinear::AffineMatrix& placement)
    {
        const auto cube = hy::make<hyGeom::CompactMesh>(compact::unitCube());
        const auto& meshClass = zoDMD::ObjectClass::instance<zoDMD::MeshClass>();
        zoDMD::Object* const object = document.addObject(meshClass, [&](zoDMD::Object& made) {
            made.attach<zoDMD::Mesh>(std::vector<zoDMD::Mesh::SubMesh>{{cube, {}}});
            made.attach<zoDMD::Transform>(placement);
            made.attach<zoDMD::BoundingBox>();
        });
        // Puts the new object into the draw system at once, so a test can pick it without drawing
        // first.
        documentDraw.draw();
        return object;
    }

    zoDMD::Object* addCube(double x, double y, double z)
    {
        return addCube(hyLinear::AffineMatrix().translate(x, y, z));
    }

    // A pickable unit cube that is no part of the document.
    void addHandle(double x, double y, double z)
    {
        // A new draw ID keeps the handle apart from the document's items. Its items carry the
        // address of handleOwner, by which a test can recognize them.
        zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
        zoGR::Draw draw(context, &handleOwner);
        draw.setMesh(hy::make<hyGeom::CompactMesh>(compact::box({x, y, z}, {x + 1, y + 1, z + 1})));
        draw.emit();
    }

    template <class T>
    using Published = zoSupport::Published<T>;

    // Each Published is declared after the object it publishes, so it is destroyed before that
    // object.
    char handleOwner = 0;
    zoGR::DrawSystem drawSystem;
    Published<zoGR::DrawSystem> publishedDrawSystem{drawSystem};
    DocumentDraw documentDraw{&document};
    Published<DocumentDraw> publishedDocumentDraw{documentDraw};
    SelectionSet selection;
    Published<SelectionSet> publishedSelection{selection};
    DocumentHitTester hitTester;
    Published<DocumentHitTester> publishedHitTester{hitTester};
    CandidateSet candidates;
    Published<CandidateSet> publishedCandidates{candidates};
    ModelingPlanes planes;
    Published<ModelingPlanes> publishedPlanes{planes};
};

} // namespace zoDMG
