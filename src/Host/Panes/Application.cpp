/*
 * Holds the run of the desktop program from start to shutdown, together with the error boundary
 * and the document commands. Control enters at exec, and run builds the Qt application, the
 * runtime and the session properties before any script or hook can ask for them. Start-up steps,
 * the exit hook and shutdown go through guarded, which judges success by whether reportError was
 * reached, so thrown errors and errors that were merely reported count alike. The domain functions
 * share m_documentFile and the history's saved mark, which change only after a load or save has
 * succeeded, or when the document is reset.
 */
#include "Panes/Application.h"

#include "Hub/Runtime.h"
#include "Keel/OS/AppMain.h"
#include "Keel/OS/Filename.h"
#include "Panes/Exposure.h"
#include "Panes/GLWidget.h"
#include "Scene/DocumentFile.h"
#include "Sceneview/Animation/Exposure.h"
#include "Sceneview/Events/Exposure.h"
#include "Sceneview/Module.h"
#include "Scriptwire/Scriptwire.h"
#include "Trellis/PropertyList/Convert.h"
#include "Trellis/Services/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <utility>

namespace zoQ {
namespace {

// Set by exec for the length of a run; application() dereferences it unchecked, while
// getDatabase() tests it first.
Application* g_application = nullptr;

constexpr char kDocumentFilter[] = "Layerdesk documents (*.3ld)";
constexpr int kThumbnailSize = 512; // px, of the preview in a saved document

// Errors stop at each event: a failing handler, slot or script loses its own work only.
class UiApplication : public QApplication {
public:
    // QApplication keeps the reference to argc, so the integer has to live as long as this object.
    // The parameter of run does, because m_uiApp is reset before run returns.
    UiApplication(int& argc, char** argv, Application& owner)
        : QApplication(argc, argv), m_owner(owner)
    {}

    // Qt delivers events through here, also those of nested dialogs, so an exception is caught
    // before it can unwind through Qt's own event loop, which does not support that. After an
    // error the event counts as handled.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            if (event->type() == QEvent::FileOpen) {
                const auto* open = static_cast<QFileOpenEvent*>(event);
                m_owner.onSystemOpen(open->file(), open->url());
                return true;
            }
            return QApplication::notify(receiver, event);
        } catch (const zoRFL::Exception& error) {
            m_owner.reportError(error.getMessage());
        } catch (const std::exception& error) {
            m_owner.reportError(error.what());
        }
        return true;
    }

private:
    Application& m_owner;
};

// The first line of an error, without the name of its class: what a user can act on.
QString userLine(const QString& message)
{
    // For example "LoadException: no such file\nstack" gives "no such file". The prefix goes only
    // when it is a single word at the very start, so "Load Exception: x" stays whole.
    QString line = message.section('\n', 0, 0).trimmed();
    line.remove(QRegularExpression("^\\S*Exception: "));
    return line;
}

QString languageOf(const QLocale& locale)
{
    // The C locale has the name "C", with no territory, and falls back to en_US; "de_DE" passes
    // through unchanged.
    const QString name = locale.name();
    return name.contains('_') ? name : QString("en_US");
}

QString defaultSessionFile(const QString& productName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
           productName + "/Session.json";
}

hyString::IString stringArgument(const zoPLST::Value& arguments, int index)
{
    hyString::IString text;
    zoPLST::convert(text, arguments[index].item());
    return text;
}

} // namespace

Application& application()
{
    return *g_application;
}

zoRFL::Database* getDatabase()
{
    // Gives null before exec has made the Qt application and again after shutdown has dropped it.
    return g_application && g_application->uiApp() ? &g_application->runtime().database() : nullptr;
}

Application::Application(QString productName, Options options)
    : m_name(std::move(productName)), m_options(std::move(options)),
      m_initParameters(hy::make<zoPLST::Dictionary>())
{}

Application::~Application()
{
    // Another instance may be the registered one, and its registration must survive the end of
    // this one.
    if (g_application == this)
        g_application = nullptr;
}

int Application::exec(int argc, char** argv)
{
    g_application = this;
    const int code = run(argc, argv);
    g_application = nullptr;
    return code;
}

int Application::run(int argc, char** argv)
{
    // Made first, because the arguments, the fonts and every widget need a Qt application.
    m_uiApp = std::make_unique<UiApplication>(argc, argv, *this);
    m_language = languageOf(QLocale::system());

    zoSRV::Runtime::Options runtimeOptions;
    // The scene's modules, whose draws the view shows.
    runtimeOptions.initializeModules = [] {
        zoEV::initialize();
        zoANM::initialize();
        zoDMG::initialize();
    };
    const QString tables =
        QString::fromStdWString(hyOS::AppMain::getInstance().getRuntimeDirectory()) +
        "/Resources/i18n/" + m_language;
    // Without a folder of tables for the system's language the runtime gets en_US, yet m_language
    // keeps the system's value and language() still reports it.
    runtimeOptions.locale = asIString(QDir(tables).exists() ? m_language : QString("en_US"));
    runtimeOptions.initializeReflection = [this](zoRFL::Database* database) {
        initializeFrameworkReflection(database);
        if (m_options.initializeReflection)
            m_options.initializeReflection(database);
    };
    m_runtime = std::make_unique<zoSRV::Runtime>(*this, runtimeOptions);
    // Errors that the database hands over here never reach a catch in guarded. They still raise
    // m_errorCount, so the guarded call under way returns false.
    m_runtime->database().setErrorHandler(
        [this](const zoRFL::Exception& error) { reportError(error.getMessage()); });
    m_sessionProperties = std::make_unique<PropertyMap>(
        m_options.sessionFile.isEmpty() ? defaultSessionFile(m_name) : m_options.sessionFile);
    // The functions and the arguments have to be in place before runInitScripts, whose scripts may
    // already ask for them.
    addDomainFunctions();
    recordArguments(m_uiApp->arguments().mid(1));

    QSplashScreen* splash = nullptr;
    // The chain stops at the first step that fails, so each hook can rely on the ones before it
    // having succeeded.
    const bool started = guarded([this] { m_runtime->runInitScripts(); }) &&
                         guarded([this] { onConfigureQtApp(); }) && guarded([this] {
                             if (QTranslator* translator = onCreateLanguageTranslator())
                                 m_uiApp->installTranslator(translator);
                         }) &&
                         guarded([&] {
                             bool shown = false;
                             splash = onCreateSplashScreen(shown);
                             if (splash && shown)
                                 splash->show();
                         }) &&
                         guarded([this] {
                             // A plain false would pass guarded as a success; the exception turns
                             // it into a failed start.
                             if (!onCreateUI())
                                 throw std::runtime_error("The main window could not be made");
                             postCreateUI();
                         }) &&
                         runScriptModule();
    int code = EXIT_SUCCESS;
    bool accepted = false;
    // The failure of the check itself ends with EXIT_FAILURE, whereas a refusal leaves code at
    // EXIT_SUCCESS and only skips onInit and the event loop.
    if (!started || !guarded([&] { accepted = onCheckEULA(); })) {
        std::fprintf(stderr, "%s could not start.\n", asCString(m_name).c_str());
        code = EXIT_FAILURE;
    } else if (!accepted) {
        guarded([this] { onEULARejected(); });
    } else if (!guarded([this] { onInit(); })) {
        std::fprintf(stderr, "%s could not start.\n", asCString(m_name).c_str());
        code = EXIT_FAILURE;
    } else {
        // From here on reportError may open message boxes; until now errors went to the standard
        // error stream alone.
        m_starting = false;
        m_commandLinesReady = true;
        m_uiApp->exec();
        // A window closed by the user has already asked about unsaved changes.
        if (!m_exitRequested)
            guarded([this] { zoQ::findFunction(*this, "writeSessionProperties")->call(); });
    }

    m_commandLinesReady = false;
    // Reached on every path above, also after a failed start, so an override has to cope with a
    // user interface that was made in part or not at all.
    guarded([this] { onDestroyUI(); });
    // The order matters: the scripts close while the runtime still exists, and the Qt application
    // goes last because widgets must not outlive it.
    m_runtime->closeScripts();
    m_runtime.reset();
    m_uiApp.reset();
    return code;
}

void Application::requestExit()
{
    // An error in onExit keeps the program running, so that a failed attempt to save does not cost
    // the user the document.
    if (!guarded([this] { onExit(); }))
        return;
    // A refused close keeps the run going.
    if (m_mainWidget && m_mainWidget->isVisible())
        return;
    // Tells run, once the event loop has returned, to leave out its own call of
    // writeSessionProperties.
    m_exitRequested = true;
    m_uiApp->quit();
}

bool Application::runScriptModule()
{
    if (m_options.scriptModule.empty())
        return true;
    // doString returns its error as text instead of throwing. Passing it to reportError raises the
    // count, which makes guarded return false and the start fail.
    return guarded([this] {
        std::string error;
        if (!zoLC::doString(m_runtime->lua(), "require \"" + m_options.scriptModule + "\"", error))
            reportError(error);
    });
}

int Application::executeDialog(QDialog* dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

QString Application::getSaveAsFileName()
{
    QString proposal = asQString(onGetSaveAsFileName());
    // Puts the proposal beside the current document: with /work/a.3ld open, "Untitled" becomes
    // /work/Untitled, and the dialog shows /work/Untitled.3ld.
    if (!m_documentFile.isEmpty())
        proposal = QFileInfo(m_documentFile).dir().filePath(proposal);
    QString path =
        QFileDialog::getSaveFileName(m_mainWidget, QString(), proposal + ".3ld", kDocumentFilter);
    // "part" becomes "part.3ld" and "part.3LD" stays as it is. An empty path means Cancel and must
    // stay empty, since callers test for that.
    if (!path.isEmpty() && !path.endsWith(".3ld", Qt::CaseInsensitive))
        path += ".3ld";
    return path;
}

QString Application::getOpenFileName()
{
    return QFileDialog::getOpenFileName(m_mainWidget, QString(), QString(), kDocumentFilter);
}

void Application::deviceCapabilitiesChanged()
{
    guarded([this] { onDeviceCapabilitiesChanged(); });
}

void Application::onDeviceCapabilitiesChanged()
{
    zoSupport::broadcast(zoSupport::DeviceCapabilitiesMsg());
}

QSplashScreen* Application::onCreateSplashScreen(bool& shown)
{
    shown = false;
    return nullptr;
}

void Application::onSystemOpen(const QString& /*text*/, const QUrl& /*address*/) {}

void Application::onSystemExecuteCmdLine(hy::Reference<zoPLST::Item>& /*commandLine*/) {}

bool Application::guarded(const std::function<void()>& action)
{
    // A cancellation belongs to the command that this boundary runs, and ends with it.
    m_commandCancelled = false;
    // Compares counts instead of noting a catch: with 3 errors before and one reported inside the
    // action, the count is 4 and the result is false, even if nothing was thrown.
    const int errorsBefore = m_errorCount;
    try {
        action();
    } catch (const zoRFL::Exception& error) {
        reportError(error.getMessage());
    } catch (const std::exception& error) {
        reportError(error.what());
    }
    m_commandCancelled = false;
    return m_errorCount == errorsBefore;
}

void Application::reportError(const std::string& message)
{
    // Counted before the test for a cancellation, so a cancelled command is silent but still fails
    // its guarded call.
    ++m_errorCount;
    // The exchange uses the flag up: it silences one error, and a second one from the same command
    // is shown.
    if (std::exchange(m_commandCancelled, false))
        return;
    // Writes out buffered normal output first, so that the error appears after it when both
    // streams share a terminal.
    std::fflush(stdout);
    std::fprintf(stderr, "Error: %s%s", message.c_str(),
                 hyString::endsWith(message, "\n") ? "" : "\n");
    std::fflush(stderr);
    if (m_starting || !m_mainWidget || !m_mainWidget->isVisible() ||
        qEnvironmentVariableIsSet("LAYERDESK_NO_ERROR_BOXES"))
        return;
    // Shown after the failing work has unwound, and one box for a burst of errors.
    static QStringList pending;
    pending.append(asQString(message).trimmed());
    // Only the first error of a burst schedules the box; later ones just join the list. Three
    // errors in one command give one box, with the first line of the first error as its text and
    // all three in the details.
    if (pending.size() > 1)
        return;
    QTimer::singleShot(0, m_mainWidget, [this] {
        const QString details = pending.join("\n\n");
        // Emptied before exec, whose nested event loop can bring new errors; those then start a
        // list and a box of their own.
        pending.clear();
        QMessageBox box(QMessageBox::Warning, m_name, userLine(details), QMessageBox::Ok,
                        m_mainWidget);
        box.setObjectName("ErrorMessage");
        box.setDetailedText(details);
        box.exec();
    });
}

bool Application::isDocumentModified() const
{
    return m_runtime && m_runtime->document().history().isModified();
}

void Application::recordArguments(const QStringList& arguments)
{
    auto words = hy::make<zoPLST::Array>();
    words->insert(zoPLST::toItem("Application"));
    // An argument with a leading dash passes unchanged, and any other is taken as a file: "a.3ld"
    // becomes the two words "-import" and its absolute path. The absolute path keeps its meaning
    // if the working directory changes later.
    for (const QString& argument : arguments) {
        if (argument.startsWith('-')) {
            words->insert(zoPLST::toItem(asCString(argument)));
            continue;
        }
        words->insert(zoPLST::toItem("-import"));
        words->insert(zoPLST::toItem(asCString(QFileInfo(argument).absoluteFilePath())));
    }
    m_initParameters->insert("args", words);
}

hy::Reference<hyImage::Image> Application::thumbnail(int width, int height) const
{
    GLWidget* view = m_mainWidget ? m_mainWidget->findChild<GLWidget*>() : nullptr;
    // A document saved without a visible view, or with a size of zero or less, is stored with a
    // null thumbnail.
    if (!view || !view->isVisible() || width <= 0 || height <= 0)
        return nullptr;
    return view->renderImage(width, height);
}

bool Application::saveDocumentTo(const QString& path, int thumbWidth, int thumbHeight)
{
    const hyUtil::Error error = zoDMD::saveDocument(
        m_runtime->document(), hyOS::Filename(asIString(path)), thumbnail(thumbWidth, thumbHeight));
    // On failure the old file name and the modified state stay, so the user can try again and is
    // still asked about unsaved changes.
    if (error) {
        reportError(error.message());
        return false;
    }
    m_documentFile = path;
    m_runtime->document().history().markSaved();
    return true;
}

bool Application::openDocumentFrom(const QString& path)
{
    const hyUtil::Error error =
        zoDMD::openDocument(m_runtime->document(), hyOS::Filename(asIString(path)));
    if (error) {
        // Does not go through reportError, so a failed load neither raises the error count nor
        // opens the standard box; telling the user is left to onDocumentLoadFailed.
        std::fprintf(stderr, "Error: %s\n", error.message().c_str());
        onDocumentLoadFailed(asQString(error.message()));
        return false;
    }
    // Set only after the load has succeeded, so that a later saveDocument writes to the file just
    // opened.
    m_documentFile = path;
    m_runtime->document().history().markSaved();
    return true;
}

void Application::addDomainFunctions()
{
    using zoPLST::toItem;
    using Arguments = const zoPLST::Value&;
    addFunction("getAppInitParameters", [this](Arguments) { return m_initParameters; });
    addFunction("writeSessionProperties", [this](Arguments) {
        if (!m_sessionProperties->write())
            reportError("The settings could not be written to " +
                        asCString(m_sessionProperties->path()));
        return hy::Reference<zoPLST::Item>();
    });
    addFunction("getCurrentDocumentFilename",
                [this](Arguments) { return toItem(asIString(m_documentFile)); });
    addFunction("isDocumentModified", [this](Arguments) { return toItem(isDocumentModified()); });
    addFunction("newDocument", [this](Arguments) {
        m_runtime->document().reset();
        // Without a file name the next saveDocument asks for one instead of overwriting the
        // previous document.
        m_documentFile.clear();
        return hy::Reference<zoPLST::Item>();
    });
    addFunction("clearResources", [this](Arguments) {
        // Touches the history alone: m_documentFile stays, so the next save still goes to the same
        // file.
        m_runtime->document().history().clear();
        return hy::Reference<zoPLST::Item>();
    });
    addFunction("destroyDocument", [this](Arguments) {
        m_runtime->document().reset();
        m_documentFile.clear();
        return hy::Reference<zoPLST::Item>();
    });
    addFunction("saveDocument", [this](Arguments) {
        QString path = m_documentFile;
        // A document that has never been saved asks for a path here; Cancel leaves it empty, and
        // the function returns false without writing.
        if (path.isEmpty())
            path = getSaveAsFileName();
        return toItem(!path.isEmpty() && saveDocumentTo(path, kThumbnailSize, kThumbnailSize));
    });
    // Expects the path, the thumbnail's width and its height, in this order.
    addFunction("saveDocumentAsWithThumbSize", [this](Arguments arguments) {
        const QString path = asQString(stringArgument(arguments, 0));
        return toItem(!path.isEmpty() &&
                      saveDocumentTo(path, arguments[1].asInt(), arguments[2].asInt()));
    });
    addFunction("openDocumentWithFilenameNoConfirm", [this](Arguments arguments) {
        return toItem(openDocumentFrom(asQString(stringArgument(arguments, 0))));
    });
}

} // namespace zoQ
