// The script console: a dock in which a line of Lua runs in the application's state.
#pragma once

#include <QDockWidget>

class QLineEdit;
class QPlainTextEdit;

namespace zoQ {

class Application;

class LuaConsoleWidget : public QDockWidget {
    Q_OBJECT
public:
    LuaConsoleWidget(Application& application, QWidget* window);

    // Runs one chunk; its error, if any, is shown in the console.
    void run(const QString& code);

private:
    void submit();

    Application& m_application;
    QPlainTextEdit* m_output;
    QLineEdit* m_input;
};

} // namespace zoQ
