/*
 * Turns a drop on the main window into either one opened document or a series of mesh imports.
 * Entering drags are only checked for addresses; the drop itself reduces them to local paths,
 * sorts these by file ending and hands the result to openDocument or to the registry functions. A
 * document takes precedence: meshes dropped along with it are not imported.
 */
#include "Layerdesk/Shell/Drop.h"

#include "Layerdesk/Shell/MainWindow.h"
#include "Panes/Actions.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>

namespace zoQ {
namespace {

// As the patterns have always been: the "." before an extension stands for any one character.
const QRegularExpression kStl("(.[Ss][Tt][Ll])$");
const QRegularExpression kObj("(.[Oo][Bb][Jj])$");
const QRegularExpression kThreeMf("(.3[Mm][Ff])$");
const QRegularExpression kDocument("(.3[Ll][Dd])$");

QStringList matching(const QStringList& paths, const QRegularExpression& pattern)
{
    QStringList found;
    for (const QString& path : paths) {
        if (pattern.match(path).hasMatch())
            found.append(path);
    }
    return found;
}

} // namespace

QString getFilePath(const QUrl& address)
{
    return address.toLocalFile();
}

DroppedFiles sortDroppedFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        if (QFileInfo(path).isFile())
            files.append(path);
    }
    DroppedFiles dropped;
    // Each pattern is tied to the end of the path and the endings differ, so one path lands in one
    // group only. Dropping b.obj, a.stl, c.STL gives a.stl, c.STL, b.obj.
    dropped.meshes = matching(files, kStl) + matching(files, kObj) + matching(files, kThreeMf);
    dropped.documents = matching(files, kDocument);
    return dropped;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    QMainWindow::dragEnterEvent(event);
    if (event->mimeData()->hasUrls() && m_importEnabled && menuBar()->isEnabled())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> addresses = event->mimeData()->urls();
    if (addresses.isEmpty())
        return;
    QStringList paths;
    for (const QUrl& address : addresses) {
        if (address.isLocalFile())
            paths.append(getFilePath(address));
    }
    const DroppedFiles dropped = sortDroppedFiles(paths);
    if (dropped.meshes.isEmpty() && dropped.documents.isEmpty())
        return;
    // The drag source learns from the drop action what became of its files: with IgnoreAction it
    // has no move to complete by deleting them. accept() still marks the event as handled.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();

    // As File > Open, which then shows the new document in the title, the view and the panel.
    if (!dropped.documents.isEmpty()) {
        // Only the first document is opened. If the user cancels, the drop ends here and the
        // current document stays.
        if (maybeSave())
            openDocument(m_application, dropped.documents.first());
        return;
    }

    const Context context(m_application, ContextMode::Command);
    callRegistry("zo.clearAllSelections");
    bool anyImported = false;
    for (const QString& path : dropped.meshes) {
        // A file that fails does not stop the ones after it; the failure message appears only when
        // none was imported.
        if (callRegistry("zo.importFile", path))
            anyImported = true;
    }
    if (!anyImported) {
        callRegistry("zo.uiMessageImportFailed");
        return;
    }
    if (m_application.getSessionProperties().getPty<BoolPty>("zo.tools.import.autolayout").get())
        callRegistry("zo.invokeTool", "PackBedAction");
    callRegistry("zo.checkImportedMeshSize");
    callRegistry("zo.invokeTool", "RotateTool");
}

} // namespace zoQ
