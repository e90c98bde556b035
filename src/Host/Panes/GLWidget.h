// The 3-D view: an OpenGL surface that has a drawer paint it and hands its input on.
#pragma once

#include <QOpenGLWidget>

#include <functional>

namespace zoSupport {
class Domain;
}

namespace zoQ {

class Application;

class GLWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // Paints the view, whose size is in device pixels, with the widget's context current.
    using Drawer = std::function<void(int width, int height)>;
    // Receives every input event of the view; true when it was used.
    using InputHandler = std::function<bool(QEvent* event)>;

    GLWidget(Application& application, zoSupport::Domain& domain, const QSurfaceFormat& format,
             QOpenGLWidget* shared, QWidget* parent);
    ~GLWidget() override;

    void setDrawer(Drawer drawer);
    void setInputHandler(InputHandler handler) { m_inputHandler = std::move(handler); }
    Application& application() const { return m_application; }

protected:
    void initializeGL() override;
    void paintGL() override;
    bool event(QEvent* event) override;

private:
    Application& m_application;
    zoSupport::Domain& m_domain;
    Drawer m_drawer;
    InputHandler m_inputHandler;
};

} // namespace zoQ
