/*
 * Lets an exchangeable drawer paint an OpenGL view and offers input to a handler before Qt sees
 * it. The drawer is initialized lazily, by whichever of initializeGL, paintGL and renderImage
 * comes first, and m_drawerInitialized pairs that with one release. The view does not own the
 * drawer, which must therefore live until it is replaced or the view is gone.
 */
#include "Panes/GLWidget.h"

#include "Panes/Application.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace zoQ {
namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusOut:
    case QEvent::Leave:
        return true;
    default:
        return false;
    }
}

} // namespace

GLWidget::GLWidget(Application& application, zoSupport::Domain& domain,
                   const QSurfaceFormat& format, QOpenGLWidget* /*shared*/, QWidget* parent)
    : QOpenGLWidget(parent), m_application(application), m_domain(domain)
{
    // Qt shares the contexts of all views of one window; the argument is kept for callers.
    setFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends mouse moves only while a button is down, and the handler would
    // see no hovering.
    setMouseTracking(true);
}

GLWidget::~GLWidget()
{
    // Has to happen here, while the context still exists; the base class destroys it afterwards.
    setDrawer(nullptr);
    // The context outlives this part of the widget.
    if (context())
        disconnect(context(), nullptr, this, nullptr);
}

void GLWidget::setDrawer(Drawer* drawer)
{
    // Comes before the assignment, because it releases whatever m_drawer points to.
    releaseDrawer();
    m_drawer = drawer;
    update();
}

hy::Reference<hyImage::Image> GLWidget::renderImage(int width, int height)
{
    if (!m_drawer || !context())
        return nullptr;
    const Context guard(m_domain, ContextMode::Passive);
    // Qt makes the context current for paintGL, but this method is called from outside painting.
    makeCurrent();
    initializeDrawer();
    hy::Reference<hyImage::Image> image = m_drawer->render(width, height);
    doneCurrent();
    return image;
}

void GLWidget::initializeDrawer()
{
    if (m_drawer && !m_drawerInitialized) {
        m_drawer->initialize();
        m_drawerInitialized = true;
    }
}

void GLWidget::releaseDrawer()
{
    // Clearing the flag here makes a second release do nothing, and lets the drawer be initialized
    // anew in the next context.
    if (!m_drawer || !std::exchange(m_drawerInitialized, false))
        return;
    makeCurrent();
    m_drawer->release();
    doneCurrent();
}

void GLWidget::initializeGL()
{
    // A widget that moves to another window gets a new context; what was made in the old one
    // goes with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseDrawer(); });
    const Context guard(m_domain, ContextMode::Passive);
    initializeDrawer();
}

void GLWidget::paintGL()
{
    const Context guard(m_domain, ContextMode::Passive);
    const qreal ratio = devicePixelRatioF();
    // A widget of 400 by 300 at a ratio of 1.5 is painted at 600 by 450 device pixels.
    const int width = qRound(this->width() * ratio);
    const int height = qRound(this->height() * ratio);
    if (m_drawer) {
        // Needed for a drawer that was set after initializeGL had run.
        initializeDrawer();
        m_drawer->paint(width, height);
        return;
    }
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0.85f, 0.87f, 0.9f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GLWidget::event(QEvent* event)
{
    if (m_inputHandler && isInput(event->type())) {
        // The guard ends with this block, so an event that the handler leaves unused reaches Qt
        // outside the command context.
        const Context guard(m_domain, ContextMode::Command);
        if (m_inputHandler(event)) {
            event->accept();
            return true;
        }
    }
    return QOpenGLWidget::event(event);
}

} // namespace zoQ
