/*
 * Takes the application through start-up and shut-down, handing most of the work to script
 * functions found by name. The splash screen made early on stays in m_splash through the licence
 * check and the scripts' initialisation, whose completion callback closes it, shows the main
 * window and may start the timer for the update check. Changes to the document or its history lead
 * back to the window title. On the way out the timer goes first, then the scripts save their
 * state, and the main window is destroyed last.
 */
#include "Layerdesk/Shell/VeldtApp.h"

#include "Hub/Runtime.h"
#include "Keel/OS/AppMain.h"
#include "Keel/OS/Filename.h"
#include "Keel/OS/StopSignals.h"
#include "Layerdesk/Cloud/UpdateCheck.h"
#include "Layerdesk/Dialogs/EULADialog.h"
#include "Layerdesk/Dialogs/TourDialog.h"
#include "Layerdesk/Shell/Identity.h"
#include "Layerdesk/Shell/Languages.h"
#include "Layerdesk/Shell/MainWindow.h"
#include "Layerdesk/Shell/ScriptBridge.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

namespace zoQ {
namespace {

constexpr int kAutomaticUpdateDelay = 30000; // ms
// The stored property must equal this number; any other value brings the licence dialog up again.
constexpr int kEulaAccepted = 100;
constexpr QSize kSplashSize(860, 500);
constexpr char kUnsupportedHardware[] =
    "Sorry the application could not start due to an invalid OpenGL driver";

// A free function, since its result goes to the base class constructor, before any member of
// VeldtApp exists.
Application::Options options()
{
    Application::Options options;
    options.scriptModule = "Desktop/Shell";
    options.initializeReflection = &initializeShellReflection;
    return options;
}

// Gives an empty string when the registry value is not a string, so callers need no type check of
// their own.
QString registryString(const char* name)
{
    const zoRFL::Value value = getRegistryValue(name);
    return zoRFL::Reader(*value.stack()).isString() ? value.as<QString>() : QString();
}

hyString::IString currentDocumentFilename(Application& application)
{
    hyString::IString name;
    zoPLST::convert(name, findFunction(application, "getCurrentDocumentFilename")->call().invoke());
    return name;
}

// The box has no parent, so it can appear before there is a main window; exec() holds the caller
// until it is dismissed.
void showMessage(const char* text)
{
    QMessageBox box(QMessageBox::Information, "Veldt", text, QMessageBox::Ok);
    box.exec();
}

} // namespace

VeldtApp::VeldtApp() : Application(kApplicationName, options())
{
    // Ended by a logout or a kill, the window clears away a Save Job's working files and the
    // folders that it unpacked.
    hyOS::stopOnSignals();
    // An unknown build has an empty row.
    addFunction("getVersionInfo", [](const zoPLST::Value&) {
        auto info = hy::make<zoPLST::Dictionary>();
        info->insert("commitID", zoPLST::toItem(LAYERDESK_COMMIT));
        const QString number = LAYERDESK_BUILD_NUMBER;
        if (!number.isEmpty())
            info->insert("buildNo", zoPLST::toItem(number.toDouble()));
        return hy::Reference<zoPLST::Item>(info);
    });
}

VeldtApp::~VeldtApp() = default;

void VeldtApp::onConfigureQtApp()
{
    setApplicationIdentity();
    const QStringList paths = QCoreApplication::libraryPaths();
    if (!paths.isEmpty())
        QCoreApplication::addLibraryPath(paths.first() + "/plugins");
    // Affects only QSettings objects made afterwards without a format of their own, so it has to
    // come before the first of them.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    onExposeGlobalFunctions();
    setupDeviceCapabilities();
    // These callbacks are registered before onCreateUI makes the window, so both they and
    // updateAppTitle allow for there being none.
    sigDocumentReplaced.addCallback([this] {
        updateAppTitle();
        if (MainWindow* window = MainWindow::get())
            window->refresh();
    });
    // Every step, undo, redo and save can change whether there are unsaved changes.
    runtime().document().history().sigHistoryChanged.addCallback([this] { updateAppTitle(); });
}

QTranslator* VeldtApp::onCreateLanguageTranslator()
{
    return new VeldtTranslator(uiApp());
}

QSplashScreen* VeldtApp::onCreateSplashScreen(bool& shown)
{
    // Stays 0 if the registry holds no capabilities, which selects the ordinary image below.
    double scale = 0;
    {
        const Context context(*this, ContextMode::Setup);
        const auto capabilities = getRegistryValue("zo.NativeUI.deviceCapabilities")
                                      .as<hy::Reference<zoPLST::Dictionary>>();
        if (capabilities)
            zoPLST::convert(scale, capabilities->get("screenScaleFactor"));
    }
    const QString folder = asQString(
        (hyOS::Filename(hyOS::AppMain::getInstance().getRuntimeDirectory()) / "Resources" / "UI")
            .utf8());
    QPixmap image;
    if (scale == 2.0) {
        image.load(folder + "/Splash@2x.png");
        // Two image pixels then count as one unit of length, so the larger image covers the same
        // area as the plain one, only sharper.
        image.setDevicePixelRatio(2);
    } else {
        image.load(folder + "/Splash.png");
    }
    auto* splash = new QSplashScreen(image);
    splash->setFixedSize(kSplashSize);
    // Centred by hand on the primary screen: at 1920 by 1080 with its origin at 0, the centre is
    // (959, 539) and the splash goes to (529, 289).
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    splash->move(centre.x() - kSplashSize.width() / 2, centre.y() - kSplashSize.height() / 2);
    shown = true;
    // Kept so that the licence check, the scripts' messages and onInitialized can reach the
    // splash; onInitialized sets it back to null.
    m_splash = splash;
    return splash;
}

bool VeldtApp::onCreateUI()
{
    MainWindow::create(*this);
    setMainWidget(MainWindow::get());
    return true;
}

bool VeldtApp::onCheckEULA()
{
    EnumPty& accepted = getSessionProperties().getPty<EnumPty>("zo.app.eula.accepted");
    if (accepted.get() == kEulaAccepted)
        return true;
    // The main window is hidden until start-up ends; the splash makes way for the dialog.
    if (m_splash)
        m_splash->hide();
    // A refusal leaves the property unchanged and the splash hidden; only acceptance stores the
    // value and brings the splash back.
    if (executeDialog(EULADialog::get()) != QDialog::Accepted)
        return false;
    accepted.set(kEulaAccepted);
    if (m_splash)
        m_splash->show();
    return true;
}

void VeldtApp::onInit()
{
    // Declared outside the block because it is fetched in the Setup context but called in the
    // Background one. The three functions are registered first, so that the script can use them as
    // soon as it runs.
    zoRFL::Value initialize;
    {
        const Context context(*this, ContextMode::Setup);
        setRegistryValue(
            "zo.veldt.showSplashMessage", std::function<void(QString)>([this](QString key) {
                if (!m_splash)
                    return;
                // On the light strip along the image's foot.
                m_splash->showMessage(tr(key), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
                // Lets the new text be painted at once, as the script may go on working without a
                // return to the event loop.
                QCoreApplication::processEvents();
            }));
        setRegistryValue("zo.veldt.hideSplashScreen", std::function<void()>([this] {
                             if (m_splash)
                                 m_splash->hide();
                         }));
        setRegistryValue("zo.veldt.showTourGuide",
                         std::function<void()>([this] { onCheckTourGuide(); }));
        initialize = getRegistryValue("zo.veldt.initialize");
    }
    const Context context(*this, ContextMode::Background);
    if (!zoRFL::Reader(*initialize.stack()).isFunction())
        throw zoRFL::Exception("There is no function \"zo.veldt.initialize\"");
    // The script gets onInitialized as its completion callback, so the main window appears only
    // when the script calls it.
    initialize(std::function<void()>([this] { guarded([this] { onInitialized(); }); }));
}

void VeldtApp::onInitialized()
{
    // A second call finds no splash.
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
    updateAppTitle();
    MainWindow* window = MainWindow::get();
    window->show();
    window->readSettings();
    // The window's screen decides its scale; a move to another screen is a change.
    static QMetaObject::Connection screenWatch;
    // The connection is static, so a repeated call replaces it and a screen change is not handled
    // twice. On the first call it is empty and disconnecting does nothing. The connection has to
    // follow show(), since windowHandle() is null until the native window exists.
    QObject::disconnect(screenWatch);
    screenWatch = QObject::connect(window->windowHandle(), &QWindow::screenChanged,
                                   [this] { deviceCapabilitiesChanged(); });

    const Context context(*this, ContextMode::Setup);
    if (!getSessionProperties().getPty<BoolPty>("zo.halyard.autoCheckUpdate").get())
        return;
    // One timer for the run, connected once, whatever the number of calls.
    if (!m_updateTimer) {
        m_updateTimer = std::make_unique<QTimer>();
        QObject::connect(m_updateTimer.get(), &QTimer::timeout,
                         [this] { guarded([this] { onUpdateTick(); }); });
    }
    m_updateTimer->setInterval(kAutomaticUpdateDelay);
    m_updateTimer->start();
}

void VeldtApp::onUpdateTick()
{
    // Returns with the timer still running, so the check is put off rather than lost: with a
    // dialog open at 30 s and closed at 45 s, it happens at 60 s. Once no dialog is in the way,
    // the timer stops and the check is made once.
    if (QApplication::activeModalWidget())
        return;
    m_updateTimer->stop();
    const Context context(*this, ContextMode::Background);
    checkUpdates(registryString("zo.halyard.update.url"), true);
}

bool VeldtApp::onCheckTourGuide()
{
    if (getSessionProperties().getPty<BoolPty>("zo.halyard.showTour").get()) {
        TourDialog* tour = TourDialog::get();
        tour->show();
        tour->raise();
        tour->activateWindow();
    }
    return true;
}

void VeldtApp::onExit()
{
    zoQ::findFunction(*this, "writeSessionProperties")->call();
    if (MainWindow* window = MainWindow::get())
        window->close();
}

// Both saves run while the main window still exists; destroying it has to stay the last step.
void VeldtApp::onDestroyUI()
{
    // The timer belongs to this run's Qt application, which ends next.
    m_updateTimer.reset();
    {
        const Context context(*this, ContextMode::Setup);
        callRegistry("zo.halyardDB.saveUserProfiles");
    }
    zoQ::findFunction(*this, "writeSessionProperties")->call();
    MainWindow::destroy();
}

void VeldtApp::onDocumentLoadFailed(const QString& message)
{
    // An error, under the application's name as the other error boxes are: which file, and what
    // is wrong with it.
    QMessageBox box(QMessageBox::Critical, applicationName(), message, QMessageBox::Ok,
                    MainWindow::get());
    box.setObjectName("ErrorMessage");
    box.exec();
}

void VeldtApp::onShowUnsupportedHardwareUI()
{
    showMessage(kUnsupportedHardware);
}

hyString::IString VeldtApp::onGetDefaultFileName()
{
    return asIString(tr("VELDTQT_WINDOW_TITLE_UNSAVED"));
}

// An untitled document gets the default name. Otherwise the name's trunk replaces "{1}" in the
// translated pattern, so each translation has to keep that mark or the document's name is lost.
hyString::IString VeldtApp::onGetSaveAsFileName()
{
    const hyString::IString name = currentDocumentFilename(*this);
    if (name.empty())
        return onGetDefaultFileName();
    const QString trunk = asQString(hyOS::Filename(name).baseTrunk());
    return asIString(tr("VELDTQT_WINDOW_DOCUMENT_NAME_COPY").replace("{1}", trunk));
}

// A document whose trunk is "part" gives "Layerdesk : part", or "Layerdesk : part*" with unsaved
// changes.
void VeldtApp::updateAppTitle()
{
    MainWindow* window = MainWindow::get();
    if (!window)
        return;
    const hyString::IString name = currentDocumentFilename(*this);
    QString title = "Layerdesk : ";
    title += name.empty() ? asQString(onGetDefaultFileName())
                          : asQString(hyOS::Filename(name).baseTrunk());
    // The mark and the quit prompt follow the one rule, an untitled document's too: a new, empty
    // one has nothing to lose.
    if (zoQ::findFunction(*this, "isDocumentModified")->call())
        title += "*";
    window->setWindowTitle(title);
}

} // namespace zoQ
