// The registry functions that only the Qt application can carry out.

#include "Layerdesk/Shell/Globals.h"

#include "Layerdesk/Cloud/BaseAddress.h"
#include "Layerdesk/Cloud/ServicesView.h"
#include "Layerdesk/Cloud/UpdateCheck.h"
#include "Layerdesk/Cloud/Upload.h"
#include "Layerdesk/Dialogs/GenericInputDialog.h"
#include "Layerdesk/Dialogs/SaveDialog.h"
#include "Layerdesk/Shell/Languages.h"
#include "Layerdesk/Shell/VeldtApp.h"
#include "Panes/Actions.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QUrl>

namespace zoQ {

// The id is encoded as one path segment: "A 1/2" becomes "A%201%2F2", so a slash in it cannot
// split the path. The server address is used as it stands and should come without a trailing
// slash, since the added path begins with one.
QString printQueueAddress(const QString& serverAddress, const QString& printerId)
{
    if (serverAddress.isEmpty())
        return {};
    return serverAddress + "/console/#/printers/status/" +
           QString::fromUtf8(QUrl::toPercentEncoding(printerId));
}

QString elidedText(const QString& text, int width, const QString& family, double size)
{
    // The cast drops the fraction, so 12.9 gives 12. A size of 0, which elided() passes when the
    // script gives no font, makes Qt choose its default size.
    const QFont font(family, static_cast<int>(size));
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // With the mnemonic flag an "&" is taken as the marker of a shortcut letter and not as text to
    // draw.
    return metrics.elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic);
}

namespace {

void showPrintQueue(const std::string& printerId)
{
    // The entry is converted only after the reader has found a string in it. Otherwise an empty
    // address goes on to printQueueAddress, which returns an empty one too, and no page is opened.
    const zoRFL::Value server = getRegistryValue("zo.halyard.url");
    const QString address = printQueueAddress(
        zoRFL::Reader(*server.stack()).isString() ? server.as<QString>() : QString(),
        asQString(printerId));
    // No server is set: there is nothing to contact.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

// The form of elidedText that scripts call: it unpacks the font dictionary and converts the
// strings. A null font is allowed and leaves the family empty and the size 0.
std::string elided(const std::string& text, int width, hy::Reference<zoPLST::Dictionary> font)
{
    std::string family;
    double size = 0;
    if (font) {
        zoPLST::convert(family, font->get("name"));
        zoPLST::convert(size, font->get("size"));
    }
    return asCString(elidedText(asQString(text), width, asQString(family), size));
}

} // namespace

// Fills the registry with the functions the scripts call by name. Each one is wrapped in a
// std::function with its signature spelled out, which fixes the argument and result types; a
// change to a function's parameters has to be made here as well. The setup context covers the
// whole method.
void VeldtApp::onExposeGlobalFunctions()
{
    const Context context(*this, ContextMode::Setup);
    setRegistryValue("zo.showDebugInputDialog",
                     std::function<hy::Reference<zoPLST::Dictionary>(hy::Reference<zoPLST::Array>)>(
                         &showInputDialog));
    setRegistryValue("zo.getRegistryHalyardURL", std::function<std::string()>(&getHalyardURL));
    setRegistryValue("zo.setRegistryHalyardURL", std::function<void(std::string)>(&setHalyardURL));
    setRegistryValue("zo.saveDialog", std::function<bool()>(&saveDialog));
    setRegistryValue("zo.checkUpdates", std::function<void(QString, bool)>(&checkUpdates));
    setRegistryValue("zo.veldt.invokeHelp", std::function<void(std::string)>(&invokeHelp));
    setRegistryValue("zo.veldt.showPrintQueue", std::function<void(std::string)>(&showPrintQueue));
    setRegistryValue("zo.veldt.setServiceBureauAuthorization",
                     std::function<std::string(QString, QString)>(&setServiceBureauAuthorization));
    setRegistryValue("zo.veldt.showServiceMaterials",
                     std::function<bool(QString)>(&showServiceMaterials));
    setRegistryValue("zo.veldt.s3FileUpload",
                     std::function<QString(QString, QString)>(&s3FileUpload));
    setRegistryValue(
        "zo.veldt.languageCodeToString",
        std::function<QString(QString)>([](QString code) { return languageCodeToString(code); }));
    // The lambda holds this, so the entry must not be called after the application object is gone.
    // The same goes for zo.veldt.openDocument below.
    setRegistryValue("zo.veldt.updateAppTitle",
                     std::function<void()>([this] { updateAppTitle(); }));
    // A document named on the command line, or sent by the system: false when it was not opened.
    setRegistryValue("zo.veldt.openDocument", std::function<bool(QString)>([this](QString path) {
                         // The order matters: when maybeReplaceDocument answers false,
                         // openDocument is not reached and the script gets false.
                         return maybeReplaceDocument(*this) && openDocument(*this, path);
                     }));
    // Any address, as the scripts give it.
    setRegistryValue("zo.openUrl", std::function<void(std::string)>([](std::string address) {
                         // Tolerant parsing accepts addresses that strict parsing would reject,
                         // such as one with a space in it.
                         QDesktopServices::openUrl(QUrl(asQString(address), QUrl::TolerantMode));
                     }));
    setRegistryValue(
        "zo.elidedText",
        std::function<std::string(std::string, int, hy::Reference<zoPLST::Dictionary>)>(&elided));
}

} // namespace zoQ
