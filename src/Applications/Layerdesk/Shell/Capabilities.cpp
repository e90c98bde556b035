// The device capabilities tell the scripts and the resources at which scale the window is drawn,
// and follow the window from screen to screen.

#include "Layerdesk/Shell/MainWindow.h"
#include "Layerdesk/Shell/VeldtApp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>

namespace zoQ {
namespace {

constexpr char kCapabilities[] = "zo.NativeUI.deviceCapabilities";

void logScale(double scale)
{
    std::fprintf(stderr, "backing scale factor is now %.1f\n", scale);
}

void publish(double scale)
{
    auto capabilities = hy::make<zoPLST::Dictionary>();
    // The value the scripts have always been given; they tell desktop systems apart by it alone.
    capabilities->insert("os", zoPLST::toItem("osx"));
    capabilities->insert("screenScaleFactor", zoPLST::toItem(scale));
    setRegistryValue(kCapabilities, hy::Reference<zoPLST::Item>(capabilities));
}

} // namespace

void VeldtApp::setupDeviceCapabilities()
{
    const Context context(*this, ContextMode::Setup);
    const double scale = qGuiApp->devicePixelRatio();
    logScale(scale);
    publish(scale);
    // A screen that changes its own scale is a change; so is a move of the window to another
    // screen, which the initialisation callback watches once the window is shown.
    const auto watch = [this](QScreen* screen) {
        QObject::connect(screen, &QScreen::physicalDotsPerInchChanged,
                         [this] { deviceCapabilitiesChanged(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, watch);
}

void VeldtApp::onDeviceCapabilitiesChanged()
{
    MainWindow* window = MainWindow::get();
    if (!window)
        return;
    const double scale = window->devicePixelRatioF();
    logScale(scale);
    const Context context(*this, ContextMode::Passive);
    double stored = 0;
    if (const auto capabilities =
            getRegistryValue(kCapabilities).as<hy::Reference<zoPLST::Dictionary>>())
        zoPLST::convert(stored, capabilities->get("screenScaleFactor"));
    if (stored == scale)
        return;
    publish(scale);
    window->resize(window->size());
    Application::onDeviceCapabilitiesChanged();
    callRegistry("zo.onDeviceCapabilitiesChanged");
}

} // namespace zoQ
