#include "Panes/GLWidget.h"

#include "Panes/Application.h"

#include <QEvent>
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
    setMouseTracking(true);
}

GLWidget::~GLWidget() = default;

void GLWidget::setDrawer(Drawer drawer)
{
    m_drawer = std::move(drawer);
    update();
}

void GLWidget::initializeGL() {}

void GLWidget::paintGL()
{
    const Context guard(m_domain, ContextMode::Passive);
    const qreal ratio = devicePixelRatioF();
    const int width = qRound(this->width() * ratio);
    const int height = qRound(this->height() * ratio);
    if (m_drawer) {
        m_drawer(width, height);
        return;
    }
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0.85f, 0.87f, 0.9f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GLWidget::event(QEvent* event)
{
    if (m_inputHandler && isInput(event->type())) {
        const Context guard(m_domain, ContextMode::Command);
        if (m_inputHandler(event)) {
            event->accept();
            return true;
        }
    }
    return QOpenGLWidget::event(event);
}

} // namespace zoQ
