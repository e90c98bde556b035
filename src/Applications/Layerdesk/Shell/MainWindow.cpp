/*
 * Builds the one main window and connects the 3-D view, the side panel and the scripts. Picking
 * and dragging in the view call registry functions in a command context, and refresh then brings
 * view and panel up to date. Document work goes through functions found by name: the constructor
 * makes a document before the view is built on it, and the destructor drops the view before the
 * document. Closing first passes through maybeSave; an accepted close stores the geometry and dock
 * layout that readSettings restores.
 */
#include "Layerdesk/Shell/MainWindow.h"

#include "Hub/Runtime.h"
#include "Layerdesk/Shell/SidePanel.h"
#include "Panes/GLWidget.h"
#include "Panes/LuaConsoleWidget.h"
#include "Panes/Translator.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/Exposure.h"
#include "Weft/Mesh.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>

namespace zoQ {
namespace {

MainWindow* g_instance = nullptr;

constexpr char kGeometryKey[] = "geometry";
constexpr char kStateKey[] = "windowState";
// restoreState refuses a layout stored under another version, so raising this number discards the
// layouts users have stored.
constexpr int kStateVersion = 0;
constexpr QSize kMinimumSize(1000, 700);
constexpr QSize kDefaultSize(1280, 860); // until the user's own is stored

// The view asks the scripts, which keep the selection.
PlateView::Hooks plateHooks(Application& application)
{
    PlateView::Hooks hooks;
    hooks.isSelected = [&application](zoDMD::Object* object) {
        // Starts as false, so an object counts as not selected if the guarded call ends before the
        // assignment.
        bool answer = false;
        application.guarded(
            [&] { answer = static_cast<bool>(callRegistry("zo.panel.isSelected", object)); });
        return answer;
    };
    hooks.picked = [&application](zoDMD::Object* object, bool adding) {
        application.guarded([&] {
            const Context context(application, ContextMode::Command);
            callRegistry("zo.panel.pick", object, adding);
        });
        // The refresh comes after the guarded block, when the command context has already ended.
        MainWindow::get()->refresh();
    };
    hooks.dragged = [&application](double dx, double dy) {
        application.guarded([&] {
            const Context context(application, ContextMode::Command);
            callRegistry("zo.panel.move", dx, dy);
        });
        MainWindow::get()->refresh();
    };
    return hooks;
}

} // namespace

// While shortcuts are off, or no window exists, QAction sees no event at all: a Shortcut event
// returns false and any other returns true.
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
    // The pointer is set only once the constructor has returned. Until then get() gives null, also
    // to whatever newDocument runs from inside the constructor.
    g_instance = new MainWindow(application);
}

MainWindow* MainWindow::get()
{
    return g_instance;
}

void MainWindow::destroy()
{
    // The pointer is cleared before the deletion starts, so get() already gives null while the
    // destructor calls its document functions.
    delete std::exchange(g_instance, nullptr);
}

MainWindow::MainWindow(Application& application)
    : QMainWindow(nullptr), m_application(application), m_uiApp(application.uiApp())
{
    setObjectName("MainWindow");
    m_luaConsole = new LuaConsoleWidget(application, this);
    addDockWidget(Qt::RightDockWidgetArea, m_luaConsole);
    setupMenuBar();
    // Must come before the PlateView below, which is given the runtime's document.
    findFunction(application, "newDocument")->call();

    QSurfaceFormat format;
    format.setSamples(4);
    format.setDepthBufferSize(24);
    m_graphicsWidget = new GLWidget(application, application, format, nullptr, nullptr);
    setAcceptDrops(true);
    m_plateView = std::make_unique<PlateView>(*m_graphicsWidget, application.runtime().document(),
                                              plateHooks(application));

    auto* central = new QWidget;
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_graphicsWidget, 0, 0, 1, -1);
    setCentralWidget(central);

    m_sidePanel = new SidePanel(application, *m_plateView, nullptr);
    auto* panelDock = new QDockWidget(zoQ::tr("VELDTQT_PANEL_TITLE"), this);
    // saveState and restoreState recognise a dock by its object name, so renaming it loses its
    // stored place.
    panelDock->setObjectName("SidePanelDock");
    panelDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar hides it; with no dock features set, the panel can
    // be neither closed, moved nor floated.
    panelDock->setTitleBarWidget(new QWidget(panelDock));
    auto* scroller = new QScrollArea;
    scroller->setWidget(m_sidePanel);
    scroller->setWidgetResizable(true);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFrameShape(QFrame::NoFrame);
    // The horizontal scroll bar is off, so a scroller narrower than the panel would leave part of
    // it out of reach.
    scroller->setMinimumWidth(m_sidePanel->minimumWidth() + 16);
    panelDock->setWidget(scroller);
    addDockWidget(Qt::LeftDockWidgetArea, panelDock);
    // Updates the view alone. Calling MainWindow::refresh here would refresh the panel again from
    // its own signal.
    connect(m_sidePanel, &SidePanel::refreshed, this, [this] { m_plateView->update(); });
    // A small screen shows the whole window.
    const QSize available = screen()->availableGeometry().size();
    // With 1280 x 720 available the minimum stays 1000 x 700 and the window opens at 1280 x 720;
    // with 900 x 600 both become 900 x 600.
    setMinimumSize(kMinimumSize.boundedTo(available));
    resize(kDefaultSize.boundedTo(available));
}

// Collects a world box for each object that has a mesh and lets the view fit them. Objects without
// a mesh are skipped, so the list passed on may be empty.
void MainWindow::fitView(const std::vector<zoDMD::Object*>& objects)
{
    std::vector<hyLinear::Range3d> boxes;
    for (const zoDMD::Object* object : objects) {
        const auto* mesh = object->find<zoDMD::WFTMesh>();
        if (!mesh || !mesh->getMesh())
            continue;
        const hyLinear::Range3d own = mesh->getMesh()->getBoundingBox();
        const hyLinear::AffineMatrix matrix = zoDMD::objToWorld(*object);
        hyLinear::Range3d world;
        // All eight corners are transformed because a rotation can make any of them the outermost.
        // The bits of corner choose max or min: 5 is binary 101 and takes max.x, min.y, max.z. The
        // new box encloses the turned old one, so it may be larger than the mesh needs.
        for (int corner = 0; corner < 8; ++corner) {
            const hyLinear::Point p((corner & 1 ? own.max : own.min).x,
                                    (corner & 2 ? own.max : own.min).y,
                                    (corner & 4 ? own.max : own.min).z);
            // The point is multiplied as a row vector: elements 0 to 8 hold the images of the x, y
            // and z axes in turn, and 9 to 11 the translation.
            world.include(
                hyLinear::Point(p.x * matrix[0] + p.y * matrix[3] + p.z * matrix[6] + matrix[9],
                                p.x * matrix[1] + p.y * matrix[4] + p.z * matrix[7] + matrix[10],
                                p.x * matrix[2] + p.y * matrix[5] + p.z * matrix[8] + matrix[11]));
        }
        boxes.push_back(world);
    }
    m_plateView->fit(boxes);
}

void MainWindow::refresh()
{
    m_plateView->update();
    m_sidePanel->refresh();
}

MainWindow::~MainWindow()
{
    // The view goes first because it was built on the document destroyed below. The child widgets,
    // the GLWidget among them, live until the base class destructor and so still exist while
    // clearResources runs.
    m_plateView.reset();
    findFunction(m_application, "clearResources")->call();
    findFunction(m_application, "destroyDocument")->call();
}

// Returns true when the caller may go on: the document is unmodified, was saved, or its changes
// are discarded. Cancel and a save that did not succeed both return false.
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
        // What the user asked for goes on only once the changes are kept.
        const bool saved = findFunction(m_application, "saveDocument")->call(true);
        if (saved)
            callRegistry("zo.veldt.updateAppTitle");
        return saved;
    }
    // Escape and closing the box count as Cancel, since the box has that button.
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
    // A default QSettings uses the names set by setApplicationIdentity, which must have run
    // before. With nothing stored the byte arrays are empty, both restore calls fail and the
    // constructor's size stays.
    const QSettings settings;
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    restoreState(settings.value(kStateKey).toByteArray(), kStateVersion);
    // Without the Debug menu nothing could close the console again.
    if (!m_debugging)
        m_luaConsole->hide();
}

bool MainWindow::shortcutsEnabled()
{
    const Context context(m_application, ContextMode::Passive);
    const zoRFL::Value function = getRegistryValue("zo.veldt.shortcutsEnabled");
    // As long as the scripts have registered no such function, shortcuts are on.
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
        // sendEvent delivers the event before it returns, so an event on the stack is enough. The
        // view gets a focus loss of its own, at which it can let go of held keys.
        QApplication::sendEvent(m_graphicsWidget, &focusOut);
    }
}

} // namespace zoQ
