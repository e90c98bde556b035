#include "Layerdesk/Shell/MainWindow.h"

#include "Layerdesk/Shell/SidePanel.h"
#include "Panes/GLWidget.h"
#include "Panes/LuaConsoleWidget.h"
#include "Panes/Translator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QMessageBox>
#include <QSettings>

namespace zoQ {
namespace {

MainWindow* g_instance = nullptr;

constexpr char kGeometryKey[] = "geometry";
constexpr char kStateKey[] = "windowState";
constexpr int kStateVersion = 0;
constexpr QSize kMinimumSize(1000, 700);

} // namespace

bool MenuAction::event(QEvent* event)
{
    MainWindow* window = MainWindow::get();
    if (window && window->shortcutsEnabled())
        return QAction::event(event);
    // Not handled: the shortcut does not trigger the entry.
    return event->type() != QEvent::Shortcut;
}

void MainWindow::create(Application& application)
{
    g_instance = new MainWindow(application);
}

MainWindow* MainWindow::get()
{
    return g_instance;
}

void MainWindow::destroy()
{
    delete std::exchange(g_instance, nullptr);
}

MainWindow::MainWindow(Application& application)
    : QMainWindow(nullptr), m_application(application), m_uiApp(application.uiApp())
{
    setObjectName("MainWindow");
    m_luaConsole = new LuaConsoleWidget(application, this);
    addDockWidget(Qt::RightDockWidgetArea, m_luaConsole);
    setupMenuBar();
    findFunction(application, "newDocument")->call();

    QSurfaceFormat format;
    format.setSamples(4);
    format.setDepthBufferSize(24);
    m_graphicsWidget = new GLWidget(application, application, format, nullptr, nullptr);
    setAcceptDrops(true);

    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_graphicsWidget, 0, 0, 1, -1);
    setCentralWidget(central);

    m_sidePanel = new SidePanel(application, nullptr);
    auto* panelDock = new QDockWidget(zoQ::tr("VELDTQT_PANEL_TITLE"), this);
    panelDock->setObjectName("SidePanelDock");
    panelDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    panelDock->setTitleBarWidget(new QWidget(panelDock));
    panelDock->setWidget(m_sidePanel);
    addDockWidget(Qt::LeftDockWidgetArea, panelDock);
    setMinimumSize(kMinimumSize);
}

void MainWindow::fitView(const std::vector<zoDMD::Object*>& /*objects*/)
{
    m_graphicsWidget->update();
}

void MainWindow::refresh()
{
    m_graphicsWidget->update();
    m_sidePanel->refresh();
}

MainWindow::~MainWindow()
{
    findFunction(m_application, "clearResources")->call();
    findFunction(m_application, "destroyDocument")->call();
}

bool MainWindow::maybeSave()
{
    if (!findFunction(m_application, "isDocumentModified")->call())
        return true;
    QMessageBox box(QMessageBox::Warning, m_application.applicationName(),
                    zoQ::tr("VELDTQT_MESSAGE_DOCUMENT_MODIFIED"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setObjectName("UnsavedChanges");
    const int answer = box.exec();
    if (answer == QMessageBox::Save) {
        if (findFunction(m_application, "saveDocument")->call(true))
            callRegistry("zo.veldt.updateAppTitle");
        return false;
    }
    return answer != QMessageBox::Cancel;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState(kStateVersion));
}

void MainWindow::readSettings()
{
    const QSettings settings;
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray(), kStateVersion);
}

bool MainWindow::shortcutsEnabled()
{
    const Context context(m_application, ContextMode::Passive);
    const zoRFL::Value function = getRegistryValue("zo.veldt.shortcutsEnabled");
    if (!function)
        return true;
    return static_cast<bool>(function());
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Keys that were down when the window lost the focus never send their release here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_graphicsWidget) {
        QEvent focusOut(QEvent::FocusOut);
        QApplication::sendEvent(m_graphicsWidget, &focusOut);
    }
}

} // namespace zoQ
