// Ties the items of the document draw to one rendering surface: the worlds that sort them, the
// graph that renders those into the surface's target, a stack of render states, and frames rendered
// offscreen into images (thumbnails).
#pragma once

#include "Raster/Image.h"
#include "Render/DrawSystem.h"
#include "Render/Graph/Nodes.h"
#include "Trellis/PropertyList/Item.h"
#include "Trellis/Services/Broadcaster.h"

#include <list>

namespace zoDMG {

class SurfaceDraw : public hy::ReferenceCount {
public:
    // The key of the boolean that tells the first graph set-up from later ones.
    static const char* const Initialize;

    using State = hy::Reference<zoPLST::Dictionary>;
    using Frame = hy::Reference<zoPLST::Dictionary>;
    using Picture = hy::Reference<hyImage::TypedImage<hyImage::Byte4>>;

    SurfaceDraw(zoGR::DrawSystem& drawSystem, hy::Reference<zoGR::DataNodeStateInfo> stateInfo);
    SurfaceDraw(const SurfaceDraw&) = delete;
    SurfaceDraw& operator=(const SurfaceDraw&) = delete;
    ~SurfaceDraw() override;

    // Once, before the first frame.
    void initialize();

    void enterRenderState(State state);
    // Does nothing while only the initial state is left.
    void leaveRenderState();
    void updateRenderState(State state);
    size_t renderStateCount() const { return m_renderStates.size(); }

    // "width" and "height" are numbers, truncated; "multisample" and "upsideDown" are flags, false
    // when missing. Null, with nothing touched, unless both sizes are finite and at least 1; null
    // too where the device cannot make a frame of that size.
    Picture renderFrame(const Frame& frame);

    zoGR::RenderTargetNode& renderTargetNode() const { return m_stateInfo->firstState(); }
    const hy::Reference<zoGR::Database>& getDatabase() const { return m_database; }
    zoGR::DrawSystem& drawSystem() const { return m_drawSystem; }

protected:
    virtual hy::Reference<zoGR::Database> onSetupDatabase() = 0;
    virtual void onSetupGraph(State state) = 0;
    virtual void onInitializeRenderState(State) {}
    virtual void onPreRenderFrame(const Frame&) {}
    virtual void onPostRenderFrame(const Frame&) {}

private:
    zoGR::DrawSystem& m_drawSystem;
    hy::Reference<zoGR::Database> m_database;
    hy::Reference<zoGR::DataNodeStateInfo> m_stateInfo;
    std::list<State> m_renderStates;
};

// Adds the view camera, and frames the document's camera for offscreen frames.
class DocumentSurfaceDraw : public SurfaceDraw {
public:
    DocumentSurfaceDraw(zoGR::DrawSystem& drawSystem,
                        hy::Reference<zoGR::DataNodeStateInfo> stateInfo);

    zoGR::CameraNode* viewCameraNode() const { return m_viewCamera; }
    void setCameraNode(zoGR::CameraNode* node) { m_viewCamera = node; }
    void updateCamera(const hyGeom::Camera& camera) { m_viewCamera->setCamera(camera); }

    virtual zoGR::RenderTargetNode& getModelDrawRenderTarget() const { return renderTargetNode(); }

protected:
    void onPreRenderFrame(const Frame& frame) override;
    void onPostRenderFrame(const Frame& frame) override;

private:
    zoGR::CameraNode* m_viewCamera;
    hyGeom::Camera m_savedCamera;
};

// The standard worlds and passes: clear, ground shadow, triangles, lines, glow of the active items,
// x-ray items, camera-facing items, screen-space items.
class DefaultDocumentSurfaceDraw : public DocumentSurfaceDraw {
public:
    using DocumentSurfaceDraw::DocumentSurfaceDraw;
    ~DefaultDocumentSurfaceDraw() override;

    // The type-0 triangle items of the scene and the x-ray world; invalid when there are none.
    void getCameraControlsBBox(hyGeom::BoundingBox& box) const;

    zoGR::ListWorld* world(std::string_view name) const;

protected:
    hy::Reference<zoGR::Database> onSetupDatabase() override;
    void onSetupGraph(State state) override;

private:
    void removeGraph();

    zoGR::CameraNode* m_renderCamera = nullptr;
    std::map<std::string, zoGR::ListWorld*, std::less<>> m_worlds;
    // What the last graph set-up added, so that the next one can start afresh.
    std::vector<zoGR::Node*> m_graphNodes;
};

// The host sends these around the rendering of a thumbnail.
class PushThumbnailRenderStateMsg : public zoSupport::Message {};
class PopThumbnailRenderStateMsg : public zoSupport::Message {};

} // namespace zoDMG
