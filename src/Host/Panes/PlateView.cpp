#include "Panes/PlateView.h"

#include "Panes/GLWidget.h"
#include "Panes/ViewInput.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/Document.h"
#include "Shapes/Mesh/CompactMesh.h"
#include "Weft/Mesh.h"

#include <GL/gl.h>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace zoQ {

namespace {

constexpr double kFieldOfView = 0.6;  // rad, vertical
constexpr double kNearPlane = 0.1;    // cm
constexpr double kFarPlane = 10000;   // cm
constexpr double kOrbitSpeed = 0.008; // rad a pixel
constexpr double kZoomStep = 1.15;    // a notch of the wheel
constexpr int kClickSlack = 4;        // px that a click may move
constexpr double kMinPitch = 0.05;    // rad; the camera stays above the plate
constexpr double kMaxPitch = M_PI - 0.05;
constexpr double kGridStep = 1; // cm

void glMatrixOf(const hyLinear::AffineMatrix& m, double (&gl)[16])
{
    // A row-vector matrix's rows are the columns of OpenGL's column-major one.
    const double values[16] = {m[0], m[1], m[2], 0, m[3], m[4],  m[5],  0,
                               m[6], m[7], m[8], 0, m[9], m[10], m[11], 1};
    std::copy(std::begin(values), std::end(values), gl);
}

void addTriangle(PlateView::DrawnMesh& drawn, const float (&corners)[3][3])
{
    const float a[3] = {corners[1][0] - corners[0][0], corners[1][1] - corners[0][1],
                        corners[1][2] - corners[0][2]};
    const float b[3] = {corners[2][0] - corners[0][0], corners[2][1] - corners[0][1],
                        corners[2][2] - corners[0][2]};
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& component : n)
        component = length > 0 ? component / length : 0;
    for (const auto& corner : corners) {
        drawn.positions.insert(drawn.positions.end(), corner, corner + 3);
        drawn.normals.insert(drawn.normals.end(), n, n + 3);
    }
}

template <class Positions, class Triangles>
PlateView::DrawnMesh drawnOf(const Positions& positions, const Triangles& triangles)
{
    PlateView::DrawnMesh drawn;
    drawn.positions.reserve(triangles.size() * 9);
    drawn.normals.reserve(triangles.size() * 9);
    for (const auto& triangle : triangles) {
        float corners[3][3];
        for (int i = 0; i < 3; ++i) {
            const auto& p = positions[triangle[i]];
            corners[i][0] = p.x;
            corners[i][1] = p.y;
            corners[i][2] = p.z;
        }
        addTriangle(drawn, corners);
    }
    return drawn;
}

void drawArrays(const PlateView::DrawnMesh& drawn)
{
    glVertexPointer(3, GL_FLOAT, 0, drawn.positions.data());
    glNormalPointer(GL_FLOAT, 0, drawn.normals.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(drawn.positions.size() / 3));
}

void drawPlate(const hyLinear::Range3d& volume)
{
    if (!std::isfinite(volume.max.x - volume.min.x) || volume.max.x < volume.min.x)
        return;
    glDisable(GL_LIGHTING);
    glColor3f(0.78f, 0.8f, 0.84f);
    glBegin(GL_QUADS);
    glVertex3d(volume.min.x, volume.min.y, -0.001);
    glVertex3d(volume.max.x, volume.min.y, -0.001);
    glVertex3d(volume.max.x, volume.max.y, -0.001);
    glVertex3d(volume.min.x, volume.max.y, -0.001);
    glEnd();
    glColor3f(0.66f, 0.68f, 0.72f);
    glBegin(GL_LINES);
    for (double x = std::ceil(volume.min.x / kGridStep) * kGridStep; x <= volume.max.x;
         x += kGridStep) {
        glVertex3d(x, volume.min.y, 0.002);
        glVertex3d(x, volume.max.y, 0.002);
    }
    for (double y = std::ceil(volume.min.y / kGridStep) * kGridStep; y <= volume.max.y;
         y += kGridStep) {
        glVertex3d(volume.min.x, y, 0.002);
        glVertex3d(volume.max.x, y, 0.002);
    }
    glEnd();
    // The build volume's edges.
    glColor3f(0.45f, 0.5f, 0.58f);
    const double xs[2] = {volume.min.x, volume.max.x};
    const double ys[2] = {volume.min.y, volume.max.y};
    const double zs[2] = {volume.min.z, volume.max.z};
    glBegin(GL_LINES);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            glVertex3d(xs[0], ys[i], zs[j]);
            glVertex3d(xs[1], ys[i], zs[j]);
            glVertex3d(xs[i], ys[0], zs[j]);
            glVertex3d(xs[i], ys[1], zs[j]);
            glVertex3d(xs[i], ys[j], zs[0]);
            glVertex3d(xs[i], ys[j], zs[1]);
        }
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

} // namespace

// Takes every click, drag and hold of the view, and the wheel.
class PlateView::Input : public zoEV::Client {
public:
    Input(PlateView& view, zoEV::Dispatcher& dispatcher)
        : zoEV::Client(dispatcher, false, false), m_view(view)
    {}

    bool acceptInteraction(zoEV::InteractionType type, const zoEV::Event&) override
    {
        return type == zoEV::InteractionType::ClickMouse ||
               type == zoEV::InteractionType::DragMouse ||
               type == zoEV::InteractionType::PressMouse;
    }
    void beginInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        if (const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event))
            m_view.press(pointOf(*mouse), buttonOf(mouse->getButton()));
    }
    void continueInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event);
        if (mouse && mouse->getType() == zoEV::EventType::MouseMove)
            m_view.move(pointOf(*mouse));
    }
    void endInteraction(zoEV::InteractionType, const zoEV::Event& event) override
    {
        const auto* mouse = dynamic_cast<const zoEV::MouseEvent*>(&event);
        m_view.release(
            mouse ? pointOf(*mouse) : m_view.m_lastPoint,
            mouse && (mouse->getModifierMask() & (zoEV::ModifierShift | zoEV::ModifierCtrl)) != 0);
    }
    bool wheel(const zoEV::WheelEvent& event) override
    {
        m_view.zoom(event.getDelta() / 120.0);
        return true;
    }

private:
    static QPoint pointOf(const zoEV::MouseEvent& event)
    {
        return {event.getPosition().x, event.getPosition().y};
    }
    static Qt::MouseButton buttonOf(int button)
    {
        switch (button) {
        case zoEV::ButtonLeft:
            return Qt::LeftButton;
        case zoEV::ButtonRight:
            return Qt::RightButton;
        case zoEV::ButtonMiddle:
            return Qt::MiddleButton;
        default:
            return Qt::NoButton;
        }
    }

    PlateView& m_view;
};

PlateView::PlateView(GLWidget& widget, zoDMD::Document& document, Hooks hooks)
    : m_widget(widget), m_document(document), m_hooks(std::move(hooks)),
      m_input(std::make_unique<ViewInput>())
{
    m_client = std::make_unique<Input>(*this, m_input->dispatcher());
    widget.setDrawer([this](int width, int height) { draw(width, height); });
    widget.setInputHandler([this](QEvent* event) {
        // A drag whose release went elsewhere ends without moving anything: the releases that
        // the bridge makes up then find nothing under way.
        if (event->type() == QEvent::FocusOut)
            cancel();
        return m_input->handle(event);
    });
    fit({});
}

PlateView::~PlateView()
{
    m_widget.setDrawer({});
    m_widget.setInputHandler({});
    // The client must go before its dispatcher.
    m_client.reset();
    m_input.reset();
}

void PlateView::update()
{
    m_widget.update();
}

void PlateView::fit(const std::vector<hyLinear::Range3d>& boxes)
{
    hyLinear::Range3d all;
    for (const hyLinear::Range3d& box : boxes)
        all.include(box);
    if (boxes.empty() || all.max.x < all.min.x) {
        all = m_document.printer().bbox();
        // A document without printer yet shows a plate of a common size.
        if (!std::isfinite(all.max.x - all.min.x) || all.max.x < all.min.x)
            all = {hyLinear::Point(-10, -10, 0), hyLinear::Point(10, 10, 20)};
        m_camera.yaw = -M_PI / 2;
        m_camera.pitch = 1.0;
        // The plate, not the whole height of the volume.
        all.max.z = all.min.z + (all.max.z - all.min.z) * 0.3;
    }
    const double centre[3] = {(all.min.x + all.max.x) / 2, (all.min.y + all.max.y) / 2,
                              (all.min.z + all.max.z) / 2};
    std::copy(std::begin(centre), std::end(centre), m_camera.target);
    const double radius =
        0.5 * std::sqrt(std::pow(all.max.x - all.min.x, 2) + std::pow(all.max.y - all.min.y, 2) +
                        std::pow(all.max.z - all.min.z, 2));
    m_camera.distance = std::max(1.0, radius / std::sin(kFieldOfView / 2) * 1.1);
    update();
}

const PlateView::DrawnMesh& PlateView::drawnMesh(const void* mesh,
                                                 const std::function<DrawnMesh()>& make)
{
    auto found = m_meshes.find(mesh);
    if (found == m_meshes.end())
        found = m_meshes.emplace(mesh, make()).first;
    return found->second;
}

void PlateView::draw(int width, int height)
{
    glViewport(0, 0, width, height);
    glClearColor(0.9f, 0.91f, 0.93f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_MULTISAMPLE);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double top = kNearPlane * std::tan(kFieldOfView / 2);
    const double aspect = double(width) / std::max(1, height);
    glFrustum(-top * aspect, top * aspect, -top, top, kNearPlane, kFarPlane);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float light[4] = {0.3f, 0.5f, 1.0f, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glTranslated(0, 0, -m_camera.distance);
    glRotated(-m_camera.pitch * 180 / M_PI, 1, 0, 0);
    glRotated(-m_camera.yaw * 180 / M_PI - 90, 0, 0, 1);
    glTranslated(-m_camera.target[0], -m_camera.target[1], -m_camera.target[2]);

    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    drawPlate(m_document.printer().bbox());

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    std::map<const void*, DrawnMesh> used;
    for (zoDMD::Object* object : m_document.meshes()) {
        const auto* attribute = object->find<zoDMD::WFTMesh>();
        if (!attribute || !attribute->getMesh())
            continue;
        const zoWFT::Mesh* mesh = attribute->getMesh().get();
        double matrix[16];
        glMatrixOf(zoDMD::objToWorld(*object), matrix);
        glPushMatrix();
        glMultMatrixd(matrix);
        if (m_draggingSelection && m_hooks.isSelected && m_hooks.isSelected(object)) {
            // The drag shows where the selection goes; the plate is moved once, on release.
            glPopMatrix();
            glPushMatrix();
            glTranslated(m_dragOffset[0], m_dragOffset[1], 0);
            glMultMatrixd(matrix);
        }
        const bool selected = m_hooks.isSelected && m_hooks.isSelected(object);
        const bool flagged = m_hooks.isFlagged && m_hooks.isFlagged(object);
        if (flagged)
            glColor3f(0.85f, 0.25f, 0.2f);
        else if (selected)
            glColor3f(1.0f, 0.62f, 0.15f);
        else
            glColor3f(0.25f, 0.6f, 0.85f);
        drawArrays(drawnMesh(
            mesh, [mesh] { return drawnOf(mesh->getPosition3f(), mesh->triangleArray()); }));
        used.emplace(mesh, std::move(m_meshes[mesh]));
        if (const auto* state = object->find<zoDMD::VDTMeshState>()) {
            if (const auto& supports = state->supportMesh()) {
                glColor3f(0.6f, 0.6f, 0.62f);
                const hyGeom::CompactMesh* support = supports.get();
                drawArrays(drawnMesh(support, [support] {
                    return drawnOf(support->getVertices(), support->getTriangles());
                }));
                used.emplace(support, std::move(m_meshes[support]));
            }
        }
        glPopMatrix();
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // What is no longer drawn is forgotten.
    m_meshes = std::move(used);
}

PlateView::Ray PlateView::rayAt(QPoint point) const
{
    // The camera's frame, as draw() sets it up.
    const double sp = std::sin(m_camera.pitch), cp = std::cos(m_camera.pitch);
    const double angle = m_camera.yaw + M_PI / 2;
    const double sy = std::sin(angle), cy = std::cos(angle);
    // The eye looks against `back`, in world coordinates.
    const double back[3] = {sy * sp, -cy * sp, cp};
    const double right[3] = {cy, sy, 0};
    const double up[3] = {back[1] * right[2] - back[2] * right[1],
                          back[2] * right[0] - back[0] * right[2],
                          back[0] * right[1] - back[1] * right[0]};
    Ray ray;
    for (int i = 0; i < 3; ++i)
        ray.origin[i] = m_camera.target[i] + back[i] * m_camera.distance;
    const double top = std::tan(kFieldOfView / 2);
    const double aspect = double(m_widget.width()) / std::max(1, m_widget.height());
    const double sx = (2.0 * point.x() / std::max(1, m_widget.width()) - 1) * top * aspect;
    const double syScreen = (1 - 2.0 * point.y() / std::max(1, m_widget.height())) * top;
    for (int i = 0; i < 3; ++i)
        ray.direction[i] = -back[i] + sx * right[i] + syScreen * up[i];
    return ray;
}

bool PlateView::onPlate(const Ray& ray, double& x, double& y) const
{
    if (std::abs(ray.direction[2]) < 1e-9)
        return false;
    const double t = -ray.origin[2] / ray.direction[2];
    if (t < 0)
        return false;
    x = ray.origin[0] + t * ray.direction[0];
    y = ray.origin[1] + t * ray.direction[1];
    return true;
}

zoDMD::Object* PlateView::objectAt(QPoint point) const
{
    const Ray ray = rayAt(point);
    zoDMD::Object* nearest = nullptr;
    double nearestDistance = kFarPlane;
    for (zoDMD::Object* object : m_document.meshes()) {
        const auto* attribute = object->find<zoDMD::WFTMesh>();
        if (!attribute || !attribute->getMesh())
            continue;
        // Each triangle in world coordinates, against the ray (Möller and Trumbore).
        const hyLinear::AffineMatrix matrix = zoDMD::objToWorld(*object);
        const zoWFT::Mesh& mesh = *attribute->getMesh();
        const auto& positions = mesh.getPosition3f();
        const auto world = [&](uint32_t vertex) {
            const auto& p = positions[vertex];
            return std::array<double, 3>{
                p.x * matrix[0] + p.y * matrix[3] + p.z * matrix[6] + matrix[9],
                p.x * matrix[1] + p.y * matrix[4] + p.z * matrix[7] + matrix[10],
                p.x * matrix[2] + p.y * matrix[5] + p.z * matrix[8] + matrix[11]};
        };
        for (const auto& triangle : mesh.triangleArray()) {
            const auto a = world(triangle[0]), b = world(triangle[1]), c = world(triangle[2]);
            const double e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const double e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            const double* d = ray.direction;
            const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                                 d[0] * e2[1] - d[1] * e2[0]};
            const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
            if (std::abs(det) < 1e-12)
                continue;
            const double s[3] = {ray.origin[0] - a[0], ray.origin[1] - a[1], ray.origin[2] - a[2]};
            const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
            if (u < 0 || u > 1)
                continue;
            const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                                 s[0] * e1[1] - s[1] * e1[0]};
            const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
            if (v < 0 || u + v > 1)
                continue;
            const double t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
            if (t > 0 && t < nearestDistance) {
                nearestDistance = t;
                nearest = object;
            }
        }
    }
    return nearest;
}

void PlateView::press(QPoint point, Qt::MouseButton button)
{
    m_pressPoint = m_lastPoint = point;
    m_button = button;
    m_moved = false;
    m_draggingSelection = false;
    if (m_button == Qt::LeftButton && m_hooks.isSelected) {
        zoDMD::Object* object = objectAt(point);
        double x = 0, y = 0;
        if (object && m_hooks.isSelected(object) && onPlate(rayAt(point), x, y)) {
            m_draggingSelection = true;
            m_dragStart[0] = x;
            m_dragStart[1] = y;
            m_dragOffset[0] = m_dragOffset[1] = 0;
        }
    }
}

void PlateView::move(QPoint point)
{
    if (m_button == Qt::NoButton)
        return;
    const QPoint delta = point - m_lastPoint;
    m_lastPoint = point;
    if ((point - m_pressPoint).manhattanLength() > kClickSlack)
        m_moved = true;
    if (!m_moved)
        return;
    if (m_draggingSelection) {
        double x = 0, y = 0;
        if (onPlate(rayAt(point), x, y)) {
            m_dragOffset[0] = x - m_dragStart[0];
            m_dragOffset[1] = y - m_dragStart[1];
        }
    } else if (m_button == Qt::LeftButton) {
        m_camera.yaw -= delta.x() * kOrbitSpeed;
        m_camera.pitch = std::clamp(m_camera.pitch - delta.y() * kOrbitSpeed, kMinPitch, kMaxPitch);
    } else {
        // Pans in the view's plane, by as much as the point under the pointer moves.
        const double perPixel =
            2 * m_camera.distance * std::tan(kFieldOfView / 2) / std::max(1, m_widget.height());
        const double angle = m_camera.yaw + M_PI / 2;
        const double right[2] = {std::cos(angle), std::sin(angle)};
        const double cp = std::cos(m_camera.pitch), sp = std::sin(m_camera.pitch);
        const double upward[3] = {-std::sin(angle) * cp, std::cos(angle) * cp, sp};
        for (int i = 0; i < 2; ++i)
            m_camera.target[i] -= delta.x() * perPixel * right[i];
        for (int i = 0; i < 3; ++i)
            m_camera.target[i] += delta.y() * perPixel * upward[i];
    }
    update();
}

void PlateView::release(QPoint point, bool adding)
{
    const Qt::MouseButton button = std::exchange(m_button, Qt::NoButton);
    const bool dragged = std::exchange(m_draggingSelection, false);
    if (dragged && m_moved && m_hooks.dragged)
        m_hooks.dragged(m_dragOffset[0], m_dragOffset[1]);
    else if (!m_moved && button == Qt::LeftButton && m_hooks.picked)
        m_hooks.picked(objectAt(point), adding);
    update();
}

void PlateView::zoom(double notches)
{
    notches *= m_reverseZoom ? -1 : 1;
    m_camera.distance =
        std::clamp(m_camera.distance * std::pow(kZoomStep, -notches), 0.5, kFarPlane / 2);
    update();
}

void PlateView::cancel()
{
    m_button = Qt::NoButton;
    m_draggingSelection = false;
    update();
}

} // namespace zoQ
