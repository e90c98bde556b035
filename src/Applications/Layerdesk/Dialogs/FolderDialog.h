// Where a job that is a folder of files goes: the user chooses a folder or names a new one. A
// folder that exists is chosen, once the user agrees to replace it, rather than opened; the list
// still opens a folder on a double click.
#pragma once

#include <QFileDialog>

namespace zoQ {

class FolderDialog : public QFileDialog {
    Q_OBJECT
public:
    FolderDialog(QWidget* parent, const QString& title, const QString& proposal);

    // The folder that the user chose; empty until the dialog is accepted.
    QString folder() const { return m_folder; }

public Q_SLOTS:
    void accept() override;

private:
    void enableNewName();

    QString m_folder;
};

// The folder that the user chose or named, or empty after Cancel.
QString chooseFolderToSave(QWidget* parent, const QString& title, const QString& proposal);

} // namespace zoQ
