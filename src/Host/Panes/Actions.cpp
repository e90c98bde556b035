/*
 * Carries out the menu commands by calling script functions or, for undo and redo, the document's
 * history. ActionTriggered receives the signal and passes it to the action that it holds. New and
 * Open ask about unsaved changes first, and a refusal or an empty file name ends the command
 * before the document is touched. Saving, undo, redo and tool changes run inside a command
 * context.
 */
#include "Panes/Actions.h"

#include "Hub/Runtime.h"
#include "Panes/Application.h"
#include "Scene/Undo/TxnManager.h"

#include <QWidget>

namespace zoQ {

bool maybeReplaceDocument(Application& application)
{
    // Stays true when there is no main window or the window has no such slot, since only a call
    // that succeeds writes to it.
    bool answer = true;
    // The connection is direct because the answer is needed as soon as the call returns.
    if (QWidget* window = application.mainWidget())
        QMetaObject::invokeMethod(window, "maybeSave", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, answer));
    return answer;
}

void FileNew::onTriggered(bool /*checked*/)
{
    if (!maybeReplaceDocument(application()))
        return;
    findFunction(application(), "newDocument")->call();
    application().sigDocumentReplaced.send();
}

bool openDocument(Application& application, const QString& path)
{
    const bool opened =
        findFunction(application, "openDocumentWithFilenameNoConfirm")->call(asIString(path));
    application.sigDocumentReplaced.send();
    return opened;
}

void Open::onTriggered(bool /*checked*/)
{
    if (!maybeReplaceDocument(application()))
        return;
    const QString path = application().getOpenFileName();
    if (path.isEmpty())
        return;
    openDocument(application(), path);
}

void Save::onTriggered(bool /*checked*/)
{
    // The context has a name so that it lasts until the function returns; an unnamed one would end
    // before the save.
    const Context context(application(), ContextMode::Command);
    findFunction(application(), "saveDocument")->call(true);
}

void SaveAs::onTriggered(bool /*checked*/)
{
    // The name is asked for before the context opens, so the command covers the save alone and
    // Cancel opens none.
    const QString path = application().getSaveAsFileName();
    if (path.isEmpty())
        return;
    const Context context(application(), ContextMode::Command);
    findFunction(application(), "saveDocumentAsWithThumbSize")
        ->call(asIString(path), 512, 512, false);
}

void Exit::onTriggered(bool /*checked*/)
{
    // Asks nothing about unsaved changes here, unlike New and Open.
    application().requestExit();
}

void Undo::onTriggered(bool /*checked*/)
{
    const Context context(application(), ContextMode::Command);
    zoDMA::TxnManager& history = application().runtime().document().history();
    // With an empty undo history the command does nothing.
    if (history.canUndo())
        history.undo();
}

void Redo::onTriggered(bool /*checked*/)
{
    const Context context(application(), ContextMode::Command);
    zoDMA::TxnManager& history = application().runtime().document().history();
    if (history.canRedo())
        history.redo();
}

void ToolChange::onTriggered(bool /*checked*/)
{
    const Context context(application(), ContextMode::Command);
    callRegistry("zo.invokeTool", m_name);
}

ActionTriggered::ActionTriggered(Action* action, QObject* parent)
    : QObject(parent), m_action(action)
{}

ActionTriggered::~ActionTriggered()
{
    // The action must therefore come from new and have no other owner.
    delete m_action;
}

void ActionTriggered::onTriggered(bool checked)
{
    m_action->onTriggered(checked);
}

} // namespace zoQ
