// The 3-D view: an OpenGL surface that has a drawer paint it and hands its input on.
#pragma once

#include "Raster/Image.h"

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
    // Works with the widget's context current, whenever it is called.
    class Drawer {
    public:
        virtual ~Drawer() = default;
        // Once for each context, before the first frame.
        virtual void initialize() = 0;
        // The view's size is in device pixels.
        virtual void paint(int width, int height) = 0;
        // Lets go of what it holds of the context, before the context goes or the drawer is
        // replaced.
        virtual void release() = 0;
        // An image of the view of this size, rendered offscreen; null where it cannot be made.
        virtual hy::Reference<hyImage::Image> render(int width, int height) = 0;
    };
    // Receives every input event of the view; true when it was used.
    using InputHandler = std::function<bool(QEvent* event)>;

    GLWidget(Application& application, zoSupport::Domain& domain, const QSurfaceFormat& format,
             QOpenGLWidget* shared, QWidget* parent);
    ~GLWidget() override;

    // Not owned; null for none. The drawer that it replaces is released first.
    void setDrawer(Drawer* drawer);
    void setInputHandler(InputHandler handler) { m_inputHandler = std::move(handler); }
    Application& application() const { return m_application; }

    // Null without a drawer, and before the view has been shown.
    hy::Reference<hyImage::Image> renderImage(int width, int height);

protected:
    void initializeGL() override;
    void paintGL() override;
    bool event(QEvent* event) override;

private:
    // With the context current.
    void initializeDrawer();
    // Makes the context current for it.
    void releaseDrawer();

    Application& m_application;
    zoSupport::Domain& m_domain;
    Drawer* m_drawer = nullptr;
    bool m_drawerInitialized = false;
    InputHandler m_inputHandler;
};

} // namespace zoQ
