// The application object: it sequences start-up and shut-down on the framework's hooks. Most of
// the behaviour lies in the scripts, which it reaches through the registry.
#pragma once

#include "Panes/Application.h"

#include <QTimer>

class QSplashScreen;

namespace zoQ {

class VeldtApp : public Application {
public:
    VeldtApp();
    ~VeldtApp() override;

    void onConfigureQtApp() override;
    bool onCreateUI() override;
    bool onCheckEULA() override;
    void onEULARejected() override {}
    bool onCheckTourGuide() override;
    void onDestroyUI() override;
    void onShowUnsupportedHardwareUI() override;
    void onDeviceCapabilitiesChanged() override;
    QTranslator* onCreateLanguageTranslator() override;
    void onInit() override;
    void onExit() override;
    QSplashScreen* onCreateSplashScreen(bool& shown) override;
    void onDocumentLoadFailed(const QString& message) override;
    void onSystemOpen(const QString& text, const QUrl& address) override;
    void onSystemExecuteCmdLine(hy::Reference<zoPLST::Item>& commandLine) override;
    hyString::IString onGetDefaultFileName() override;
    hyString::IString onGetSaveAsFileName() override;
    void onExposeGlobalFunctions() override;

    void setupDeviceCapabilities();
    // The window's title, from the document's name and state.
    void updateAppTitle();

protected:
    // Null until the initialisation callback has asked for automatic update checks.
    QTimer* updateTimer() const { return m_updateTimer.get(); }

private:
    void onInitialized();
    void onUpdateTick();

    QSplashScreen* m_splash = nullptr;
    std::unique_ptr<QTimer> m_updateTimer;
};

} // namespace zoQ
