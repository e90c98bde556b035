// Open requests of the system, and the command line, become words for the scripts' handler.

#include "Layerdesk/Shell/SystemOpen.h"

#include "Layerdesk/Shell/VeldtApp.h"

namespace zoQ {

// The list begins with the word "Application", so a list of one word means that the address asked
// for nothing. Text such as x///a=1&b gives Application, a, 1, b: a value follows its name as a
// word of its own, and an item without "=" adds its name alone.
hy::Reference<zoPLST::Array> commandLineOf(const QUrl& address)
{
    auto words = hy::make<zoPLST::Array>();
    words->insert(zoPLST::toItem("Application"));
    if (address.isLocalFile()) {
        words->insert(zoPLST::toItem("-import"));
        words->insert(zoPLST::toItem(asCString(address.toLocalFile())));
        return words;
    }
    const QStringList pieces = address.toString().split("///");
    if (pieces.size() < 2)
        return words;
    for (const QString& item : pieces[1].split('&')) {
        const QStringList parts = item.split('=');
        words->insert(zoPLST::toItem(asCString(parts[0])));
        if (parts.size() > 1)
            words->insert(zoPLST::toItem(asCString(parts[1])));
    }
    return words;
}

void VeldtApp::onSystemOpen(const QString& /*text*/, const QUrl& address)
{
    if (address.isEmpty())
        return;
    const hy::Reference<zoPLST::Dictionary> parameters =
        zoPLST::asDictionary(zoQ::findFunction(*this, "getAppInitParameters")->call().invoke());
    // Held as a plain Item, because onSystemExecuteCmdLine takes a non-const reference to that
    // type.
    hy::Reference<zoPLST::Item> words = commandLineOf(address);
    parameters->insert("args", words);
    if (zoPLST::asArray(words)->size() < 2)
        return;
    if (canExecuteCommandLines())
        onSystemExecuteCmdLine(words);
}

void VeldtApp::onSystemExecuteCmdLine(hy::Reference<zoPLST::Item>& commandLine)
{
    // The flag is copied out so that the Setup context closes before the handler runs. With import
    // disabled, no handler is called.
    bool importEnabled = false;
    {
        const Context context(*this, ContextMode::Setup);
        importEnabled = static_cast<bool>(getRegistryValue("zo.veldt.isImportEnabled"));
    }
    if (importEnabled)
        callRegistry("zo.handleCmd", commandLine, std::function<void()>([] {}));
}

} // namespace zoQ
