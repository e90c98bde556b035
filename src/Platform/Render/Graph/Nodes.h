// The nodes of a render graph. A target is a chain of states, with a pass between each two:
//
//     target -> clear -> state -> render -> state -> ...
//                        camera, world -^
#pragma once

#include "Render/Device/FBOInfo.h"
#include "Render/Graph/Database.h"
#include "Shapes/Camera.h"

namespace zoGR {

class RenderTargetNode;

// The states of one target, oldest first.
class DataNodeStateInfo : public hy::ReferenceCount {
public:
    RenderTargetNode& firstState() const { return *m_states.front(); }
    RenderTargetNode& lastState() const { return *m_states.back(); }

private:
    friend class RenderTargetNode;

    std::vector<RenderTargetNode*> m_states;
    hyRen::FBOKey m_frameBuffer;
};

class RenderTargetNode : public Node {
public:
    // The first state of a new target, or the next state of one that exists.
    explicit RenderTargetNode(
        hy::Reference<DataNodeStateInfo> states = hy::make<DataNodeStateInfo>());
    ~RenderTargetNode() override;

    const hy::Reference<DataNodeStateInfo>& stateInfo() const { return m_stateInfo; }
    RenderTargetNode& lastState() const { return m_stateInfo->lastState(); }
    // Puts the pass after the last state, and a new state after the pass.
    void appendState(GraphEditor& editor, Node& pass);

    // Null stands for whatever the host has bound.
    const hyRen::FBOKey& getFBO() const { return m_stateInfo->m_frameBuffer; }
    void setFBO(hyRen::FBOKey key) { m_stateInfo->m_frameBuffer = std::move(key); }

private:
    hy::Reference<DataNodeStateInfo> m_stateInfo;
};

// Holds a camera, or takes it from its input "renCamera".
class CameraNode : public Node {
public:
    const hyGeom::Camera& getCamera() const { return m_camera; }
    void setCamera(const hyGeom::Camera& camera) { m_camera = camera; }

    void evaluate(hyRen::DeviceContext&) override;

private:
    hyGeom::Camera m_camera;
};

// The camera of its input "viewCamera", with near and far fitted around its "world" inputs.
class UpdateClipPlanesNode : public CameraNode {
public:
    void evaluate(hyRen::DeviceContext&) override;
};

class ClearNode : public Node {
public:
    explicit ClearNode(const hyUtil::Color& color) : m_color(color) {}

    void evaluate(hyRen::DeviceContext&) override;

private:
    hyUtil::Color m_color;
};

// A pass that shows the items of its input "world" through its input "camera".
class WorldPassNode : public Node {
public:
    // Connects both inputs and appends the pass to the target.
    void appendTo(GraphEditor& editor, RenderTargetNode& target, ListWorld& world,
                  CameraNode& camera);

    void evaluate(hyRen::DeviceContext& device) final;

protected:
    // There is at least one item. The state of OpenGL is put back afterwards.
    virtual void render(hyRen::DeviceContext& device, const ItemList& items,
                        const hyGeom::Camera& camera) = 0;
};

// Draws with the depth test: solid items first, then translucent ones from far to near.
class RenderNode : public WorldPassNode {
public:
    // Pushes filled polygons back, so that lines on them show.
    void enablePolygonOffset(float factor, float units) { m_polygonOffset = {factor, units}; }

protected:
    void render(hyRen::DeviceContext& device, const ItemList& items,
                const hyGeom::Camera& camera) override;

private:
    std::pair<float, float> m_polygonOffset;
};

} // namespace zoGR
