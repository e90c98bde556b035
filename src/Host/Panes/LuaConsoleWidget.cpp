/*
 * Builds a dock with a read-only output pane above an input line and runs what is typed there as
 * Lua. Return leads to submit, which passes the text to run, which echoes it and then adds the
 * error text if the chunk fails.
 */
#include "Panes/LuaConsoleWidget.h"

#include "Hub/Runtime.h"
#include "Panes/Application.h"
#include "Scriptwire/Scriptwire.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zoQ {

LuaConsoleWidget::LuaConsoleWidget(Application& application, QWidget* window)
    : QDockWidget("Lua", window), m_application(application), m_output(new QPlainTextEdit),
      m_input(new QLineEdit)
{
    setObjectName("LuaConsole");
    m_output->setReadOnly(true);
    m_output->setFont(QFont("monospace"));
    m_input->setFont(QFont("monospace"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    column->addWidget(m_output);
    column->addWidget(m_input);
    setWidget(body);
    connect(m_input, &QLineEdit::returnPressed, this, &LuaConsoleWidget::submit);
    // Hidden until it is asked for.
    hide();
}

void LuaConsoleWidget::submit()
{
    const QString code = m_input->text();
    // Blank input stops here, before the field is cleared, so it is neither echoed nor run.
    if (code.trimmed().isEmpty())
        return;
    m_input->clear();
    run(code);
}

void LuaConsoleWidget::run(const QString& code)
{
    m_output->appendPlainText("> " + code);
    // Lives until run returns, so the chunk runs wholly within it.
    const Context context(m_application, ContextMode::Command);
    std::string error;
    if (!zoLC::doString(m_application.runtime().lua(), asCString(code), error))
        m_output->appendPlainText(QString::fromStdString(error));
}

} // namespace zoQ
