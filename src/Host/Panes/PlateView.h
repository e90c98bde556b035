// The document seen in 3-D: the printer's plate and build volume, the meshes and their supports, as
// the scene's draws show them, under a camera that orbits, pans and zooms. The mesh under the
// pointer is the scene's candidate, and a click picks it; a drag that starts on a selected mesh
// moves the selection on the plate. Input comes through the scene's dispatcher.
#pragma once

#include "Keel/Linear/Range.h"
#include "Keel/Signal.h"
#include "Panes/GLWidget.h"
#include "Panes/OrbitCamera.h"

#include <QPoint>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zoDMD {
class Document;
class Object;
} // namespace zoDMD

namespace zoQ {

class ToolpathPreview;
class ViewInput;
class ViewScene;

class PlateView : private GLWidget::Drawer {
public:
    // What the view shows of the meshes beyond their plain look.
    struct Looks {
        bool overhangs = false; // the faces that need support, checkered
        bool errors = false;    // open edges, non-manifold places and problem faces, marked
        bool wireframe = false; // the outlines of the triangles
    };

    struct Hooks {
        // The scene shows as selected what this says; the scripts keep the selection.
        std::function<bool(zoDMD::Object*)> isSelected;
        // A click on a mesh, or on nothing (null); `adding` while Ctrl or Shift is held.
        std::function<void(zoDMD::Object*, bool adding)> picked;
        // The selection was dragged by this much on the plate, in centimetres.
        std::function<void(double dx, double dy)> dragged;
    };

    PlateView(GLWidget& widget, zoDMD::Document& document, Hooks hooks);
    ~PlateView() override;

    // Shows the boxes whole; an empty list shows the plate from the front.
    void fit(const std::vector<hyLinear::Range3d>& boxes);
    void update();
    // The wheel zooms in when turned away from the user, or the other way round.
    void setReverseZoom(bool reverse) { m_reverseZoom = reverse; }
    // They stay through a change of document.
    void setLooks(const Looks& looks);
    const Looks& looks() const { return m_looks; }

    // What the view shows of a job's layers: a filament job's toolpaths up to a layer, which then
    // stand in for the meshes, or the height of a resin job's layer marked on the meshes. The
    // default shows neither.
    struct JobLayer {
        std::shared_ptr<const ToolpathPreview> toolpaths; // of a filament job, or null
        int layer = -1;                                   // the top one of the toolpaths
        bool toolpathsShown = false;                      // in place of the meshes
        std::optional<double> mark;                       // cm, the top of a resin layer
    };
    void showJobLayer(JobLayer shown);

    // The mesh that a click at this point of the widget, in logical pixels, would pick, found by
    // the scene's hit test as a press there finds it; null for none, and until the view has been
    // shown.
    zoDMD::Object* objectAt(QPoint point);
    // Null until the view has been shown.
    ViewScene* scene() const { return m_scene.get(); }

private:
    class Input;

    void initialize() override;
    void paint(int width, int height) override;
    void release() override;
    hy::Reference<hyImage::Image> render(int width, int height) override;

    // Brings the document's camera, the selection set and the draw items up to what they show.
    void prepareScene();
    void followSelection();
    void emitJobLayer();
    // Of the meshes and their supports as they are drawn.
    hyLinear::Range3d meshBounds();
    // Gives the meshes' draw policy the looks, which a new document's policy starts without.
    void applyLooks();
    void cameraChanged();

    // The steps of an interaction that the dispatcher has recognised, in logical pixels.
    void press(QPoint point, Qt::MouseButton button);
    void move(QPoint point);
    void finish(QPoint point, bool adding);
    // The pointer over the view without a button held, or gone from it (none).
    void hover(std::optional<QPoint> point);
    void zoom(double notches);
    // Ends a drag without moving anything.
    void cancel();
    // Where the point shows the plate (z = 0); none where it shows the sky.
    std::optional<hyLinear::Point> onPlate(QPoint point) const;
    // Shows the selected meshes moved by this much, until the drag ends.
    void showDrag(const hyLinear::Vector& offset);

    GLWidget& m_widget;
    zoDMD::Document& m_document;
    Hooks m_hooks;
    OrbitCamera m_camera;
    bool m_cameraStale = true;
    QSize m_cameraSize;
    bool m_painting = false;
    std::unique_ptr<ViewScene> m_scene;
    JobLayer m_jobLayer;
    bool m_jobLayerStale = true;
    int m_jobDrawID = -1;

    QPoint m_pressPoint;
    QPoint m_lastPoint;
    Qt::MouseButton m_button = Qt::NoButton;
    bool m_moved = false;
    bool m_reverseZoom = false;
    Looks m_looks;
    bool m_draggingSelection = false;
    hyLinear::Point m_dragStart;
    hyLinear::Vector m_dragOffset;
    std::unique_ptr<ViewInput> m_input;
    std::unique_ptr<Input> m_client;
    hyRTB::SignalClient m_signals;
};

} // namespace zoQ
