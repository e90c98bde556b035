// A print-preparation document with its draws, rendered offscreen through the standard worlds and
// passes. Each case has an OpenGL context of its own.
#pragma once

#include "LuaHost.h"
#include "Reflection/Database.h"
#include "Reflection/ExposeClass.h"
#include "Render/OffscreenContext.h"
#include "Render/Pixels.h"
#include "Resources/LoaderService.h"
#include "Resources/Resources.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Exposure.h"
#include "Sceneview/Draw/DocumentDraw.h"
#include "Sceneview/MeshDraws/Exposure.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/MeshDraws/VDTPrinterDraw.h"
#include "Sceneview/MeshDraws/VDTShaders.h"
#include "Sceneview/Module.h"
#include "Sceneview/Overlays/NamedImage.h"
#include "Sceneview/Selection/CandidateSet.h"
#include "Sceneview/Selection/DocumentHitTester.h"
#include "Sceneview/Selection/Exposure.h"
#include "Sceneview/Surface/SurfaceDraw.h"
#include "Support/DocumentFixture.h"
#include "Support/Meshes.h"
#include "Trellis/Services/Registry.h"

#include <gmock/gmock.h>

namespace zoDMG {

inline constexpr int kWidth = 320, kHeight = 240; // pixels
inline constexpr int kBackground = 64;            // the clear colour, 0.25 in each channel
// The floor grid's lines lie every 15 pixels from the centre of a view 4 cm high; this many pixels
// from the centre lies between them.
inline constexpr int kOffGrid = 7;

inline hy::Reference<zoPLST::Dictionary> frameOf(double width, double height)
{
    auto frame = hy::make<zoPLST::Dictionary>();
    frame->insert("width", hy::make<zoPLST::Double>(width));
    frame->insert("height", hy::make<zoPLST::Double>(height));
    return frame;
}

class PrintScene : public testing::Test, public DocumentFixture {
protected:
    PrintScene()
    {
        zoDMD::initializeReflection(&database);
        RegisterObjectDrawMsg message(documentDraw);
        broadcaster.broadcast(message);
        surface->initialize();
    }

    // Straight down on the plate, without perspective, 2 cm across the frame's height.
    void lookDown(double across)
    {
        hyGeom::Camera camera;
        camera.setViewport({{0, 0}, {kWidth, kHeight}});
        camera.setFrustum({true, {{-across / 2, -across / 2}, {across / 2, across / 2}}, {1, 100}});
        camera.lookAt({0, 0, 50}, {0, 0, 0}, hyLinear::Vector::unitY);
        document.camera().get() = camera;
    }

    // From the front, above and to the side, to show the bed and the walls.
    void lookAtPrinter()
    {
        hyGeom::Camera camera;
        camera.setViewport({{0, 0}, {kWidth, kHeight}});
        camera.setFrustum({false, {{-0.5, -0.375}, {0.5, 0.375}}, {1, 200}});
        camera.lookAt({18, -30, 22}, {0, 0, 4}, hyLinear::Vector::unitZ);
        document.camera().get() = camera;
    }

    hy::Reference<hyImage::TypedImage<hyImage::Byte4>> render()
    {
        documentDraw.draw();
        return surface->renderFrame(frameOf(kWidth, kHeight));
    }

    zoDMD::Object* addBox(const hyLinear::Point& min, const hyLinear::Point& max)
    {
        zoDMD::Object* object = document.addMesh("box", meshes::box(min, max));
        history.clear();
        return object;
    }

    void select(zoDMD::Object* object)
    {
        selection.insert(SelectionItem(object));
        documentDraw.onSelectionModified({SelectionItem(object)});
    }

    zoGR::testing::OffscreenContext gl;
    // With the images of the scene, as the host adds them.
    zoSupport::RunningService<zoRES::LoaderService> loader = [] {
        zoRES::initialize();
        zoDMG::initialize();
        auto service = zoSupport::addService<zoRES::LoaderService>();
        service->get()->addCatalog("Veldt");
        service->get()->parseLuaFile(
            service->get()->getSceneviewImageResourcePath().file(L"DMG.lua"));
        return service;
    }();
    zoRFL::Database database;
    zoGR::DrawSystem drawSystem;
    zoSupport::Published<zoGR::DrawSystem> publishedDrawSystem{drawSystem};
    zoSupport::Registry registry;
    zoSupport::Published<zoSupport::Registry> publishedRegistry{registry};
    DocumentDraw documentDraw{&document};
    zoSupport::Published<DocumentDraw> publishedDocumentDraw{documentDraw};
    SelectionSet selection;
    zoSupport::Published<SelectionSet> publishedSelection{selection};
    DocumentHitTester hitTester;
    zoSupport::Published<DocumentHitTester> publishedHitTester{hitTester};
    CandidateSet candidates;
    zoSupport::Published<CandidateSet> publishedCandidates{candidates};
    hy::Reference<DefaultDocumentSurfaceDraw> surface =
        hy::make<DefaultDocumentSurfaceDraw>(drawSystem, drawSystem.createRenderTarget("View"));
};

// The items that one source has emitted.
inline std::vector<const zoGR::DrawItem*> itemsOf(const zoGR::DrawSystem& system, const void* owner)
{
    std::vector<const zoGR::DrawItem*> items;
    for (const zoGR::DrawItem& item : system.items()) {
        if (item.owner == owner)
            items.push_back(&item);
    }
    return items;
}

// With supports and items of its own.
class PrintDraws : public PrintScene {
protected:
    zoDMD::Object* addSupported(hy::Reference<hyGeom::CompactMesh> supports)
    {
        zoDMD::Object* box = addBox({-1, -1, 1}, {1, 1, 2});
        box->find<zoDMD::VDTMeshState>()->setSupports({nullptr, nullptr, std::move(supports)});
        history.clear();
        documentDraw.draw();
        return box;
    }

    VDTMeshDraw& drawOf(zoDMD::Object* object)
    {
        return dynamic_cast<VDTMeshDraw&>(*documentDraw.getDraw(object));
    }

    // Emits one item of its own, outside the document, and renders it.
    hy::Reference<hyImage::TypedImage<hyImage::Byte4>>
    renderAlone(const hy::Reference<zoGR::Shader>& shader,
                const hy::Reference<hyGeom::CompactMesh>& mesh)
    {
        zoGR::DrawContext context(drawSystem, drawSystem.allocateID());
        zoGR::Draw draw(context, &m_ownItems);
        draw.setShader(shader);
        draw.setMesh(mesh);
        draw.emit();
        return render();
    }

    char m_ownItems = 0;
};

} // namespace zoDMG
