/*
 * Wraps the two save commands in a check before and a report after. Each first asks the scripts
 * whether the scene is empty, then saves, and calls reportSaved only when the save seems to have
 * worked: Save judges by the modified flag, Save As by the result of the call.
 */
#include "Layerdesk/Shell/SaveActions.h"

#include "Panes/Application.h"
#include "Panes/Translator.h"

namespace zoQ {
namespace {

// True, after the warning, for a scene without meshes.
bool refusedAsEmpty()
{
    if (!callRegistry("zo.isDocumentEmpty"))
        return false;
    const Context context(application(), ContextMode::Notice);
    callRegistry("zo.uiMessageDialog", "VELDTUI_MESSAGE_DOCUMENT_SAVE_EMPTY_WARNING");
    return true;
}

void reportSaved(const char* key)
{
    callRegistry("zo.veldt.updateAppTitle");
    hyString::IString name;
    // Read after the save, so that Save As reports the new name.
    zoPLST::convert(name,
                    findFunction(application(), "getCurrentDocumentFilename")->call().invoke());
    const QString text = tr(key).replace("{1}", asQString(name));
    const Context context(application(), ContextMode::Notice);
    callRegistry("zo.uiOnMessage", text, "info", std::function<void()>([] {}));
}

} // namespace

void VDTSave::onTriggered(bool checked)
{
    if (refusedAsEmpty())
        return;
    Save::onTriggered(checked);
    // The base class returns nothing. A document that is still modified means that the save failed
    // or was cancelled.
    if (findFunction(application(), "isDocumentModified")->call())
        return;
    reportSaved("VELDTQT_MESSAGE_DOCUMENT_SAVED");
}

void VDTSaveAs::onTriggered(bool /*checked*/)
{
    if (refusedAsEmpty())
        return;
    const QString path = application().getSaveAsFileName();
    // Cancel in the file dialog.
    if (path.isEmpty())
        return;
    if (!findFunction(application(), "saveDocumentAsWithThumbSize")
             ->call(asIString(path), 512, 512, false))
        return;
    reportSaved("VELDTQT_MESSAGE_DOCUMENT_SAVED_AS");
}

} // namespace zoQ
