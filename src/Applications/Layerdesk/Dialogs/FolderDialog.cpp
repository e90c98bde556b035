#include "Layerdesk/Dialogs/FolderDialog.h"

#include "Panes/Translator.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace zoQ {
namespace {

// The widgets of Qt's own file dialog, by the names that it gives them.
QLineEdit* nameEdit(const QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

QPushButton* acceptButton(const QFileDialog& dialog)
{
    const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    return buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
}

} // namespace

FolderDialog::FolderDialog(QWidget* parent, const QString& title, const QString& proposal)
    : QFileDialog(parent, title)
{
    // A dialog of the system would open an existing folder, as a dialog for files does.
    setOption(DontUseNativeDialog);
    setAcceptMode(AcceptSave);
    setFileMode(Directory);
    setOption(ShowDirsOnly);
    selectFile(proposal);
    // Qt's own handling runs first, and takes a folder that does not exist yet for a mistake.
    if (QLineEdit* edit = nameEdit(*this))
        connect(edit, &QLineEdit::textChanged, this, &FolderDialog::enableNewName);
    enableNewName();
}

void FolderDialog::enableNewName()
{
    const QStringList chosen = selectedFiles();
    QPushButton* button = acceptButton(*this);
    if (chosen.isEmpty() || !button)
        return;
    const QFileInfo target(chosen.first());
    if (!target.exists() && QFileInfo(target.absolutePath()).isDir())
        button->setEnabled(true);
}

void FolderDialog::accept()
{
    const QStringList chosen = selectedFiles();
    const QLineEdit* edit = nameEdit(*this);
    // ".." moves up, as in every file dialog.
    if (chosen.isEmpty() || (edit && edit->text() == "..")) {
        QFileDialog::accept();
        return;
    }
    const QFileInfo target(chosen.first());
    if (target.exists() && !target.isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             zoQ::tr("VELDTQT_FOLDER_IS_A_FILE").replace("{1}", target.fileName()));
        return;
    }
    // Qt tells the user that the folder around it is not there.
    if (!target.exists() && !QFileInfo(target.absolutePath()).isDir()) {
        QFileDialog::accept();
        return;
    }
    if (target.exists() &&
        QMessageBox::warning(this, windowTitle(),
                             QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                 .arg(target.fileName()),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::No) != QMessageBox::Yes)
        return;
    m_folder = target.absoluteFilePath();
    QDialog::accept();
}

QString chooseFolderToSave(QWidget* parent, const QString& title, const QString& proposal)
{
    FolderDialog dialog(parent, title, proposal);
    return dialog.exec() == QDialog::Accepted ? dialog.folder() : QString();
}

} // namespace zoQ
