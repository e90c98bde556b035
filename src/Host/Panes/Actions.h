// The framework's standard commands, which menu entries run through ActionTriggered.
#pragma once

#include <QObject>
#include <QString>

#include <string>

namespace zoQ {

class Application;

class Action {
public:
    explicit Action(Application& application) : m_application(application) {}
    virtual ~Action() = default;

    virtual void onTriggered(bool checked) = 0;

protected:
    Application& application() const { return m_application; }

private:
    Application& m_application;
};

// Asks about unsaved changes, then starts a new document.
class FileNew : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

// Asks about unsaved changes, then opens the document that the user chooses.
class Open : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

// Saves under the document's name, asking for one when it has none.
class Save : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

// Saves under a name that the user chooses; Cancel saves nothing.
class SaveAs : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

class Exit : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

class Undo : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

class Redo : public Action {
public:
    using Action::Action;
    void onTriggered(bool checked) override;
};

// Calls the registry function "zo.invokeTool" with the tool's name.
class ToolChange : public Action {
public:
    ToolChange(Application& application, std::string name)
        : Action(application), m_name(std::move(name))
    {}
    void onTriggered(bool checked) override;

private:
    std::string m_name;
};

// Connects a triggered signal to an action, which it owns.
class ActionTriggered : public QObject {
    Q_OBJECT
public:
    ActionTriggered(Action* action, QObject* parent = nullptr);
    ~ActionTriggered() override;

public Q_SLOTS:
    void onTriggered(bool checked = false);

private:
    Action* m_action;
};

// Whether the document may be replaced: true when it has no unsaved changes or the user lets
// them go. The main window answers, if it offers a `maybeSave` slot; otherwise true.
bool maybeReplaceDocument(Application& application);

// Opens the document in the file, as Open does once the user has chosen it, without asking about
// unsaved changes. False when it could not be read; the document is then as it was.
bool openDocument(Application& application, const QString& path);

} // namespace zoQ
