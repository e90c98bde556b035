// The document seen in 3-D: the printer's plate and build volume, the meshes and their supports,
// under a camera that orbits, pans and zooms. A click picks a mesh; a drag that starts on a
// selected mesh moves the selection on the plate. Input comes through the scene's dispatcher.
#pragma once

#include "Keel/Linear/Range.h"

#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QEvent;

namespace zoDMD {
class Document;
class Object;
} // namespace zoDMD

namespace zoQ {

class GLWidget;
class ViewInput;

class PlateView {
public:
    // Triangles with their face normals, ready for vertex arrays: three floats a vertex each.
    struct DrawnMesh {
        std::vector<float> positions;
        std::vector<float> normals;
    };

    struct Hooks {
        std::function<bool(zoDMD::Object*)> isSelected;
        // Marks a mesh as it is drawn: red for one that does not fit, for instance.
        std::function<bool(zoDMD::Object*)> isFlagged;
        // A click on a mesh, or on nothing (null); `adding` while Ctrl or Shift is held.
        std::function<void(zoDMD::Object*, bool adding)> picked;
        // The selection was dragged by this much on the plate, in centimetres.
        std::function<void(double dx, double dy)> dragged;
    };

    PlateView(GLWidget& widget, zoDMD::Document& document, Hooks hooks);
    ~PlateView();

    // Shows the boxes whole; an empty list shows the plate from the front.
    void fit(const std::vector<hyLinear::Range3d>& boxes);
    void update();
    // The wheel zooms in when turned away from the user, or the other way round.
    void setReverseZoom(bool reverse) { m_reverseZoom = reverse; }

    // The object under a point of the widget, in logical pixels; null for none.
    zoDMD::Object* objectAt(QPoint point) const;

private:
    struct Camera {
        double yaw = -0.6;    // rad, about the vertical
        double pitch = 0.9;   // rad, from the vertical
        double distance = 60; // cm
        double target[3] = {0, 0, 0};
    };
    struct Ray {
        double origin[3];
        double direction[3];
    };
    class Input;

    void draw(int width, int height);
    // The steps of an interaction that the dispatcher has recognised, in logical pixels.
    void press(QPoint point, Qt::MouseButton button);
    void move(QPoint point);
    void release(QPoint point, bool adding);
    void zoom(double notches);
    // Ends a drag without moving anything.
    void cancel();
    Ray rayAt(QPoint point) const;
    // Where the ray meets the plate (z = 0); false when it runs parallel to it.
    bool onPlate(const Ray& ray, double& x, double& y) const;
    const DrawnMesh& drawnMesh(const void* mesh, const std::function<DrawnMesh()>& make);

    GLWidget& m_widget;
    zoDMD::Document& m_document;
    Hooks m_hooks;
    Camera m_camera;
    std::map<const void*, DrawnMesh> m_meshes;
    QPoint m_pressPoint;
    QPoint m_lastPoint;
    Qt::MouseButton m_button = Qt::NoButton;
    bool m_moved = false;
    bool m_reverseZoom = false;
    bool m_draggingSelection = false;
    double m_dragStart[2] = {0, 0};
    double m_dragOffset[2] = {0, 0};
    std::unique_ptr<ViewInput> m_input;
    std::unique_ptr<Input> m_client;
};

} // namespace zoQ
