// The desktop framework: the Qt application on top of the start-up without a window. `exec` starts
// everything, calls the application's hooks in a fixed order, runs the event loop and shuts down:
//
//   onConfigureQtApp, onCreateLanguageTranslator, onCreateSplashScreen, onCreateUI,
//   the desktop scripts, onCheckEULA, onInit, the event loop, onExit, onDestroyUI.
//
// Every hook, action and event runs inside a boundary that hands an escaping error to the
// database's error handler, so that a failing script never ends the process with unsaved work. A
// start-up hook that fails ends the program with a message and a non-zero code.
#pragma once

#include "Keel/Signal.h"
#include "Panes/PropertyMap.h"
#include "Panes/Registry.h"
#include "Raster/Image.h"
#include "Sceneview/Animation/Manager.h"
#include "Trellis/PropertyList/Value.h"
#include "Trellis/Services/CallInfo.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QApplication;
class QDialog;
class QSplashScreen;
class QTranslator;
class QWidget;

namespace zoSRV {
class Runtime;
}

namespace zoQ {

class Application : public zoSupport::Domain {
public:
    struct Options {
        // The Lua module that holds the application's own scripts, run after onCreateUI.
        std::string scriptModule;
        // Where the session properties are kept; empty for the user's configuration folder.
        QString sessionFile;
        // Registers the application's own classes and functions, before the scripts are bound.
        std::function<void(zoRFL::Database*)> initializeReflection;
    };

    explicit Application(QString productName, Options options = {});
    ~Application() override;

    // Runs the whole application and gives its exit code.
    int exec(int argc, char** argv);
    // Asks for the end of the run: onExit, and the event loop ends unless the main window stayed
    // open.
    void requestExit();

    const QString& applicationName() const { return m_name; }
    QApplication* uiApp() const { return m_uiApp.get(); }
    // As de_DE.
    QString language() const { return m_language; }
    void setMainWidget(QWidget* widget) { m_mainWidget = widget; }
    QWidget* mainWidget() const { return m_mainWidget; }
    zoSRV::Runtime& runtime() { return *m_runtime; }

    // Runs the dialog modally; 1 when it was accepted.
    int executeDialog(QDialog* dialog);
    PropertyMap& getSessionProperties() { return *m_sessionProperties; }
    // The path that the user chose, proposing onGetSaveAsFileName; empty after Cancel.
    QString getSaveAsFileName();
    QString getOpenFileName();

    // The screen's scale has changed: ends in onDeviceCapabilitiesChanged.
    void deviceCapabilitiesChanged();
    // After onCreateUI: shows nothing itself.
    virtual void postCreateUI() {}
    // True once start-up has handed over to the scripts.
    bool canExecuteCommandLines() const { return m_commandLinesReady; }

    // Runs the action inside the boundary: an error goes to the database's error handler. False
    // after an error.
    bool guarded(const std::function<void()>& action);
    // What the error handler does with a message: the standard error stream, and a message box
    // once the main window is up.
    void reportError(const std::string& message);
    // The user has stopped the work that the running command waits for. The error with which the
    // command then unwinds is the user's choice and is not reported; it still ends the command.
    void cancelCommand() { m_commandCancelled = true; }

    // The document's own state, which the domain functions keep.
    bool isDocumentModified() const;
    // New or opened by the framework's own commands, whether or not that succeeded.
    hyRTB::SignalBase sigDocumentReplaced;

    // The hooks, in the order of their calls.
    virtual void onConfigureQtApp() {}
    virtual QTranslator* onCreateLanguageTranslator() { return nullptr; }
    virtual QSplashScreen* onCreateSplashScreen(bool& shown);
    virtual bool onCreateUI() { return true; }
    // False ends the run.
    virtual bool onCheckEULA() { return true; }
    virtual void onEULARejected() {}
    virtual bool onCheckTourGuide() { return true; }
    virtual void onInit() {}
    virtual void onExit() {}
    virtual void onDestroyUI() {}
    virtual void onShowUnsupportedHardwareUI() {}
    // Tells the libraries that "zo.NativeUI.deviceCapabilities" has changed; an override calls it
    // once it has published the new value.
    virtual void onDeviceCapabilitiesChanged();
    // The message names the file and what is wrong with it.
    virtual void onDocumentLoadFailed(const QString& /*message*/) {}
    virtual void onSystemOpen(const QString& text, const QUrl& address);
    virtual void onSystemExecuteCmdLine(hy::Reference<zoPLST::Item>& commandLine);
    virtual hyString::IString onGetDefaultFileName() { return L"Untitled"; }
    virtual hyString::IString onGetSaveAsFileName() { return onGetDefaultFileName(); }
    virtual void onExposeGlobalFunctions() {}

private:
    int run(int argc, char** argv);
    void addDomainFunctions();
    void recordArguments(const QStringList& arguments);
    bool runScriptModule();
    // Null without a visible view.
    hy::Reference<hyImage::Image> thumbnail(int width, int height) const;
    bool saveDocumentTo(const QString& path, int thumbWidth, int thumbHeight);
    bool openDocumentFrom(const QString& path);

    QString m_name;
    Options m_options;
    QString m_language = "en_US";
    std::unique_ptr<QApplication> m_uiApp;
    // The scene's one animation clock, which the view's frames advance. It outlives the scripts,
    // whose intervals refer to it.
    zoANM::Manager m_animation;
    zoSupport::Published<zoANM::Manager> m_publishedAnimation{m_animation};
    std::unique_ptr<zoSRV::Runtime> m_runtime;
    std::unique_ptr<PropertyMap> m_sessionProperties;
    hy::Reference<zoPLST::Dictionary> m_initParameters; // "args" holds the latest command line
    QWidget* m_mainWidget = nullptr;
    bool m_commandLinesReady = false;
    bool m_exitRequested = false;
    bool m_starting = true;
    QString m_documentFile;
    int m_errorCount = 0;
    bool m_commandCancelled = false;
};

// The running application. Only valid inside exec.
Application& application();

} // namespace zoQ
