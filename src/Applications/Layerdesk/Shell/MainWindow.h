// The one top-level window: the 3-D view, the side panel, the script console as a dock, the menu
// bar, drag-and-drop import and the unsaved-changes prompt. Every dialog is its child.
#pragma once

#include "Panes/Application.h"
#include "Panes/PlateView.h"

#include <QAction>
#include <QMainWindow>

#include <functional>

namespace zoDMD {
class Object;
}

namespace zoQ {

class Action;
class GLWidget;
class LuaConsoleWidget;
class SidePanel;

// A menu entry: its shortcut works only while the scripts allow shortcuts.
class MenuAction : public QAction {
public:
    using QAction::QAction;

protected:
    bool event(QEvent* event) override;
};

// Runs a function of the checked state when the entry is triggered.
class FunctionTriggered : public QObject {
    Q_OBJECT
public:
    explicit FunctionTriggered(std::function<void(bool)> function) : m_function(std::move(function))
    {}

public Q_SLOTS:
    void onTriggered(bool checked = false) { m_function(checked); }

private:
    std::function<void(bool)> m_function;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static void create(Application& application);
    // Null before create and after destroy.
    static MainWindow* get();
    static void destroy();

    Application& veldtApp() const { return m_application; }
    GLWidget* graphicsWidget() const { return m_graphicsWidget; }
    LuaConsoleWidget* luaConsole() const { return m_luaConsole; }

    // True when the document may be replaced or the window closed: it has no unsaved changes, the
    // user lets them go, or Save kept them. A save that fails or is cancelled answers false.
    Q_INVOKABLE bool maybeSave();
    void readSettings();
    bool shortcutsEnabled();
    bool isImportEnabled() const { return m_importEnabled; }

    // Shows these objects whole in the view; none is the view from the front of the plate.
    void fitView(const std::vector<zoDMD::Object*>& objects);
    PlateView& plateView() const { return *m_plateView; }
    // Draws the view and reads the side panel anew.
    void refresh();

    // Entry factories: the key is translated; a null action becomes a ToolChange of the name.
    QAction* newMenuAction(const char* key, const char* name, Action* action);
    QAction* newMenuAction(const char* key, const char* name, const QKeySequence& shortcut,
                           Action* action);
    QAction* newMenuNoAction(const char* key, const char* name, const QKeySequence& shortcut);
    QAction* menuActionAction(QAction* entry, std::function<void(bool)> function);
    QAction* newMenuAction(const char* key, const char* name, const QKeySequence& shortcut,
                           std::function<void(bool)> function);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit MainWindow(Application& application);
    ~MainWindow() override;

    void setupMenuBar();
    void publishMenuFunctions();
    void addDebugAction(const std::string& title, const std::string& name,
                        const std::string& shortcut);
    void setImportEnabled(bool enabled);

    Application& m_application;
    QApplication* m_uiApp;
    LuaConsoleWidget* m_luaConsole = nullptr;
    // ZO_DEBUG=1 gives the Debug menu, from which the Lua console opens.
    const bool m_debugging = qgetenv("ZO_DEBUG") == "1";
    bool m_importEnabled = true;
    GLWidget* m_graphicsWidget = nullptr;
    SidePanel* m_sidePanel = nullptr;
    std::unique_ptr<PlateView> m_plateView;
    QAction* m_importEntry = nullptr;
    QAction* m_duplicateEntry = nullptr;
    QAction* m_selectAllEntry = nullptr;
};

} // namespace zoQ
