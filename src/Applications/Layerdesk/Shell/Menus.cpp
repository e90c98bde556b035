// The menu bar: document commands go to the framework's actions, the rest to the scripts.

#include "Layerdesk/Cloud/UpdateCheck.h"
#include "Layerdesk/Dialogs/AboutBoxDialog.h"
#include "Layerdesk/Dialogs/TourDialog.h"
#include "Layerdesk/Shell/Languages.h"
#include "Layerdesk/Shell/MainWindow.h"
#include "Layerdesk/Shell/SaveActions.h"
#include "Panes/LuaConsoleWidget.h"
#include "Panes/Translator.h"

#include <QApplication>
#include <QMenuBar>

namespace zoQ {
namespace {

// A registry function of no arguments, as a handler.
std::function<void(bool)> calling(const char* name, bool focusAfter = false)
{
    // The handler keeps the bare pointer, not a copy of the text, so name has to live as long as
    // the menu entry; the callers here pass string literals. The context spans the whole handler,
    // the change of focus included. The checked state is ignored.
    return [name, focusAfter](bool) {
        const Context context(application(), ContextMode::Command);
        callRegistry(name);
        if (focusAfter)
            MainWindow::get()->setFocus(Qt::OtherFocusReason);
    };
}

// Like calling, but the tool's name goes as an argument to the one registry function
// zo.invokeTool. The pointer is kept here too, so pass literals.
std::function<void(bool)> invokingTool(const char* tool, bool focusAfter = false)
{
    return [tool, focusAfter](bool) {
        const Context context(application(), ContextMode::Command);
        callRegistry("zo.invokeTool", tool);
        if (focusAfter)
            MainWindow::get()->setFocus(Qt::OtherFocusReason);
    };
}

QString registryText(const char* name)
{
    // The type is tested before the conversion, so a setting that is unset or holds something
    // other than text reads as an empty string. The Help menu takes that as "no address".
    const zoRFL::Value value = getRegistryValue(name);
    return zoRFL::Reader(*value.stack()).isString() ? value.as<QString>() : QString();
}

} // namespace

QAction* MainWindow::newMenuAction(const char* key, const char* name, Action* action)
{
    // An empty key sequence stands for "no shortcut"; newMenuNoAction then leaves the shortcut
    // alone.
    return newMenuAction(key, name, QKeySequence(), action);
}

QAction* MainWindow::newMenuAction(const char* key, const char* name, const QKeySequence& shortcut,
                                   Action* action)
{
    // The name does double duty: it becomes the entry's object name and, when no action is given,
    // the tool that ToolChange is built with.
    QAction* entry = newMenuNoAction(key, name, shortcut);
    if (!action)
        action = new ToolChange(m_application, name);
    // The adaptor has the slot that Qt's signal needs and is given both the action to run and the
    // entry it belongs to.
    auto* adaptor = new ActionTriggered(action, entry);
    connect(entry, &QAction::triggered, adaptor, &ActionTriggered::onTriggered);
    return entry;
}

QAction* MainWindow::newMenuNoAction(const char* key, const char* name,
                                     const QKeySequence& shortcut)
{
    // Through the translators, which map Qt's standard texts to keys.
    auto* entry = new MenuAction(QCoreApplication::translate("zoQ::MainWindow", key), this);
    // The object name is the same in every language, while the text depends on the translation, so
    // look an entry up by name and not by text.
    entry->setObjectName(name);
    if (!shortcut.isEmpty())
        entry->setShortcut(shortcut);
    // The window is the parent and so the owner. Adding the entry to a menu does not hand it over,
    // and a caller need not delete it.
    return entry;
}

QAction* MainWindow::menuActionAction(QAction* entry, std::function<void(bool)> function)
{
    // Owned by the entry, so that the two go together.
    auto* adaptor = new FunctionTriggered(std::move(function));
    adaptor->setParent(entry);
    // The signal carries the checked state: the new one for a checkable entry, and false for an
    // entry that cannot be checked.
    connect(entry, &QAction::triggered, adaptor, &FunctionTriggered::onTriggered);
    return entry;
}

// Overload resolution picks the factory: a lambda or the result of calling and invokingTool comes
// here, a pointer to an action goes to the one above.
QAction* MainWindow::newMenuAction(const char* key, const char* name, const QKeySequence& shortcut,
                                   std::function<void(bool)> function)
{
    return menuActionAction(newMenuNoAction(key, name, shortcut), std::move(function));
}

// Builds the menus once, from left to right. The Lua console must exist already when debugging is
// on, because its toggle is put into the Debug menu. The entries that change later are kept in
// members, the others are reached just through the window or the handlers.
void MainWindow::setupMenuBar()
{
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(zoQ::tr("VELDTQT_FILE"));
    // The standard keys stand for the platform's own shortcuts. Where a platform has none for a
    // command, the sequence is empty and the entry gets no shortcut.
    file->addAction(
        newMenuAction("VELDTQT_NEW", "FileNew", QKeySequence::New, new FileNew(m_application)));
    file->addAction(
        newMenuAction("VELDTQT_OPEN", "FileOpen", QKeySequence::Open, new Open(m_application)));
    file->addAction(
        newMenuAction("VELDTQT_SAVE", "FileSave", QKeySequence::Save, new VDTSave(m_application)));
    file->addAction(newMenuAction("VELDTQT_SAVE_AS", "FileSaveAs", QKeySequence::SaveAs,
                                  new VDTSaveAs(m_application)));
    file->addSeparator();
    // Kept, because setImportEnabled switches this entry and Duplicate together later.
    m_importEntry = newMenuAction("VELDTQT_IMPORT", "FileImport", QKeySequence(),
                                  invokingTool("ImportFileAction"));
    file->addAction(m_importEntry);
    file->addAction(newMenuAction("VELDTQT_EXPORT_ALL", "FileExportAll", QKeySequence(),
                                  invokingTool("ExportFileAllAction")));
    file->addAction(newMenuAction("VELDTQT_EXPORT_SELECTED", "FileExportSelected", QKeySequence(),
                                  invokingTool("ExportFileSelectedAction")));
    file->addSeparator();
    QAction* preferences = newMenuAction("Preferences", "FilePreferences", QKeySequence(),
                                         calling("zo.showPrefsDialog"));
    // On macOS, Qt moves entries to the application menu by their role. The explicit role makes
    // this independent of the translated text, which Qt would otherwise search for known words.
    preferences->setMenuRole(QAction::PreferencesRole);
    file->addAction(preferences);
    file->addSeparator();
    QAction* exit = newMenuAction("E&xit", "FileExit", QKeySequence::Quit, new Exit(m_application));
    exit->setMenuRole(QAction::QuitRole);
    file->addAction(exit);

    QMenu* edit = bar->addMenu(zoQ::tr("VELDTQT_EDIT"));
    edit->addAction(
        newMenuAction("VELDTQT_UNDO", "Undo", QKeySequence::Undo, new Undo(m_application)));
    edit->addAction(
        newMenuAction("VELDTQT_REDO", "Redo", QKeySequence::Redo, new Redo(m_application)));
    // The true asks for the focus to return to the window once the tool has been invoked; the
    // entries for selecting, fitting and the home view do the same.
    m_duplicateEntry = newMenuAction("VELDTQT_DUPLICATE", "Duplicate",
                                     QKeySequence::fromString("Ctrl+D", QKeySequence::NativeText),
                                     invokingTool("DuplicateAction", true));
    edit->addAction(m_duplicateEntry);
    m_selectAllEntry = newMenuAction("VELDTQT_SELECT_ALL", "Select All",
                                     QKeySequence::fromString("Ctrl+A", QKeySequence::NativeText),
                                     calling("zo.selectAll", true));
    edit->addAction(m_selectAllEntry);

    QMenu* view = bar->addMenu(zoQ::tr("VELDTQT_VIEW"));
    // Reads a shortcut from text in the platform's notation. The view entries use single letters
    // without a modifier, so they rely on MenuAction to hold them back while the scripts do not
    // allow shortcuts.
    const auto key = [](const char* text) {
        return QKeySequence::fromString(text, QKeySequence::NativeText);
    };
    view->addAction(
        newMenuAction("VELDTQT_FIT_ALL", "Fit All", key("A"), calling("zo.fitAll", true)));
    view->addAction(newMenuAction("VELDTQT_FIT_SELECTION", "Fit Selection", key("F"),
                                  calling("zo.fitSelection", true)));
    view->addAction(newMenuAction("VELDTQT_HOME", "Home", key("H"), calling("zo.goHome", true)));
    view->addSeparator();
    // What the libraries find in the meshes, shown on them.
    const struct {
        const char* key;
        const char* name;
        // A pointer to member names the flag to switch, so one handler serves all the rows of the
        // table. A further look needs a flag in Looks and a row here.
        bool PlateView::Looks::*look;
    } looks[] = {{"VELDTQT_SHOW_OVERHANGS", "Show Overhangs", &PlateView::Looks::overhangs},
                 {"VELDTQT_SHOW_MESH_ERRORS", "Show Mesh Errors", &PlateView::Looks::errors},
                 {"VELDTQT_WIREFRAME", "Wireframe", &PlateView::Looks::wireframe}};
    for (const auto& entry : looks) {
        // The pointer to member is copied into the handler, because the table is a local that is
        // gone by the time the entry is triggered.
        QAction* toggle = newMenuAction(entry.key, entry.name, QKeySequence(),
                                        [this, look = entry.look](bool on) {
                                            // The looks are read, changed in one flag and set as a
                                            // whole, so the other flags keep their values. With
                                            // overhangs shown, ticking Wireframe gives overhangs
                                            // and wireframe both true and leaves errors as it was.
                                            PlateView::Looks shown = plateView().looks();
                                            shown.*look = on;
                                            plateView().setLooks(shown);
                                        });
        // Without this the handler would get false on each trigger and could never switch a look
        // on.
        toggle->setCheckable(true);
        view->addAction(toggle);
    }

    // Without the debug setting there is no such menu, and addDebugAction, which searches for it,
    // then adds nothing.
    if (m_debugging) {
        QMenu* debug = bar->addMenu(zoQ::tr("VELDTQT_DEBUG"));
        debug->addAction(m_luaConsole->toggleViewAction());
    }

    QMenu* help = bar->addMenu(zoQ::tr("VELDTQT_HELP"));
    QAction* helpEntry = newMenuAction("VELDTQT_HELP", "Help", key("F1"), [](bool) {
        const Context context(application(), ContextMode::Passive);
        const zoRFL::Value helpContext = callRegistry("zo.veldt.getHelpContext");
        // The scripts may answer with something other than text when no particular help context
        // applies; the help is then invoked with an empty one.
        callRegistry("zo.veldt.invokeHelp", zoRFL::Reader(*helpContext.stack()).isString()
                                                ? helpContext.as<std::string>()
                                                : std::string());
    });
    help->addAction(helpEntry);
    help->addAction(newMenuAction("VELDTQT_QUICK_START", "Quick Start", QKeySequence(), [](bool) {
        TourDialog* tour = TourDialog::get();
        // Showing a window that is already visible does not bring it to the front, so it is raised
        // and activated as well.
        tour->show();
        tour->raise();
        tour->activateWindow();
    }));
    QAction* updates =
        newMenuAction("VELDTQT_CHECK_UPDATES", "Check Updates", QKeySequence(), [](bool) {
            const Context context(application(), ContextMode::Setup);
            // The address is read at the moment of the click, so a setting changed while the
            // program runs is honoured without building the menu anew.
            checkUpdates(registryText("zo.halyard.update.url"), false);
        });
    help->addAction(updates);
    QAction* about = newMenuAction("About Layerdesk", "About", QKeySequence(), [this](bool) {
        m_application.executeDialog(AboutBoxDialog::get());
    });
    about->setMenuRole(QAction::AboutRole);
    help->addAction(about);

    // The addresses are settings without defaults: an entry whose address is unset says so and
    // contacts nothing.
    connect(help, &QMenu::aboutToShow, this, [helpEntry, updates] {
        // Evaluated each time the menu is about to open, so that the entries follow settings which
        // change during the session.
        const bool hasHelp = !helpBaseAddress().isEmpty();
        helpEntry->setEnabled(hasHelp);
        // The text is put together from the translation each time and not from the present text;
        // otherwise the note about the missing address would grow by one copy with each opening.
        helpEntry->setText(hasHelp
                               ? zoQ::tr("VELDTQT_HELP")
                               : zoQ::tr("VELDTQT_HELP") + " " + zoQ::tr("VELDTQT_ADDRESS_UNSET"));
        const bool hasUpdates = !registryText("zo.halyard.update.url").isEmpty();
        updates->setEnabled(hasUpdates);
        updates->setText(hasUpdates ? zoQ::tr("VELDTQT_CHECK_UPDATES")
                                    : zoQ::tr("VELDTQT_CHECK_UPDATES") + " " +
                                          zoQ::tr("VELDTQT_ADDRESS_UNSET"));
    });

    // Comes last: the functions published here use the import, duplicate and select-all entries,
    // which are null until the code above has run.
    publishMenuFunctions();
}

// Switches Import and Duplicate together and tells the scripts the outcome. It needs the menu bar
// to be set up.
void MainWindow::setImportEnabled(bool enabled)
{
    m_importEnabled = enabled;
    m_importEntry->setEnabled(enabled);
    m_duplicateEntry->setEnabled(enabled);
    const Context context(m_application, ContextMode::Passive);
    // The published value also takes in the state of the bar: with the bar disabled for a modal
    // dialog, enabled = true still publishes false. m_importEnabled keeps the request alone, so
    // the two can differ.
    setRegistryValue("zo.veldt.isImportEnabled", menuBar()->isEnabled() && enabled);
}

// Adds an entry that calls the registry function "zo." + name. It does nothing, without a message,
// when this window is not the first main window of the application or has no Debug menu.
void MainWindow::addDebugAction(const std::string& title, const std::string& name,
                                const std::string& shortcut)
{
    QMainWindow* first = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The cast gives null for widgets of other types, so first ends as null when there is no
        // main window at all, and the comparison below then fails as well.
        if ((first = qobject_cast<QMainWindow*>(widget)))
            break;
    }
    if (first != this)
        return;
    const QString debugTitle = zoQ::tr("VELDTQT_DEBUG");
    QMenu* debug = nullptr;
    // The menus made by the bar are its children. The search by title works because setupMenuBar
    // made the title from the same key; change the key in both places.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == debugTitle) {
            debug = menu;
            break;
        }
    }
    if (!debug)
        return;
    // Built as a string and copied into the handler, since name ends with this call while the
    // entry lives on. This is why calling, which keeps a bare pointer, is not used. A name of
    // "dumpScene" calls zo.dumpScene.
    const std::string function = "zo." + name;
    QAction* entry = newMenuAction(
        title.c_str(), name.c_str(),
        QKeySequence::fromString(asQString(shortcut), QKeySequence::NativeText), [function](bool) {
            const Context context(application(), ContextMode::Command);
            callRegistry(function.c_str());
        });
    // The key is the title as given, which the string table does not know.
    entry->setText(zoQ::tr(asQString(title)));
    debug->addAction(entry);
}

void MainWindow::publishMenuFunctions()
{
    const Context context(m_application, ContextMode::Setup);
    // The functions set here hold a pointer to this window, so they may be called only while it
    // exists.
    setRegistryValue("zo.addDebugAction",
                     std::function<void(std::string, std::string, std::string)>(
                         [this](std::string title, std::string name, std::string shortcut) {
                             addDebugAction(title, name, shortcut);
                         }));
    setRegistryValue("zo.debugActionsAdded", false);
    setRegistryValue("zo.veldt.onImportEnabled", std::function<void(bool)>([this](bool enabled) {
                         setImportEnabled(enabled);
                     }));
    setRegistryValue("zo.veldt.onModalDialogShown", std::function<void(bool)>([this](bool shown) {
                         // Just the bar is switched. The entries keep their own enabled states,
                         // which take effect again when the dialog closes and the bar returns.
                         menuBar()->setEnabled(!shown);
                     }));
    setRegistryValue("zo.veldt.onSelectAllEnabled", std::function<void(bool)>([this](bool enabled) {
                         // Select All has a switch of its own and is not touched by
                         // setImportEnabled.
                         m_selectAllEntry->setEnabled(enabled);
                     }));
}

} // namespace zoQ
