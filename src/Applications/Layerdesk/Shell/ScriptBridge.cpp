/*
 * Gives the scripts native dialogs, messages, a wait for background tasks, STL export and control
 * of the view. The functions are local to this file and reach the scripts just through the
 * registration at its end, where some get another name. Those that need the window look it up on
 * each call, so registering does not require it to exist; without it, dialogs have no parent and
 * the calls on the window are skipped.
 */
#include "Layerdesk/Shell/ScriptBridge.h"

#include "Layerdesk/Dialogs/Exposure.h"
#include "Layerdesk/Dialogs/FolderDialog.h"
#include "Layerdesk/Shell/MainWindow.h"
#include "Panes/Translator.h"
#include "Prepare/Failure.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Prepare/Scripting/Exposure.h"
#include "Prepare/Scripting/Task.h"
#include "Reflection/ExposeFunction.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/Exposure.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>

namespace zoQ {
namespace {

constexpr double kPollInterval = 0.02; // s, between two looks at a running task
constexpr int kProgressSteps = 1000;
constexpr int kProgressDelay = 300; // ms before the progress shows; short work shows none

// A cancelled dialog gives an empty list; the two functions for saving give an empty string.
std::vector<std::string> chooseFilesToOpen(std::string title, std::string filter)
{
    std::vector<std::string> paths;
    for (const QString& path : QFileDialog::getOpenFileNames(
             MainWindow::get(), titleOf(asQString(title)), {}, asQString(filter)))
        paths.push_back(asCString(path));
    return paths;
}

std::string chooseFileToSave(std::string title, std::string proposal, std::string filter)
{
    return asCString(QFileDialog::getSaveFileName(MainWindow::get(), titleOf(asQString(title)),
                                                  asQString(proposal), asQString(filter)));
}

std::string askFolderToSave(std::string title, std::string proposal)
{
    return asCString(
        zoQ::chooseFolderToSave(MainWindow::get(), titleOf(asQString(title)), asQString(proposal)));
}

void showMessage(std::string kind, std::string text)
{
    // Any kind other than "info" shows as a warning, an unknown word included.
    QMessageBox box(kind == "info" ? QMessageBox::Information : QMessageBox::Warning,
                    application().applicationName(), asQString(text), QMessageBox::Ok,
                    MainWindow::get());
    box.setObjectName("ScriptMessage");
    box.exec();
}

void showStatus(std::string text, std::string /*kind*/)
{
    if (MainWindow* window = MainWindow::get())
        window->statusBar()->showMessage(asQString(text), 5000);
}

// Keeps the window alive while the task runs on its own thread. False when the user cancelled it,
// in which case it has ended too.
bool waitForTask(zoPRP::Task& task)
{
    // A task that ends within this first wait needs no dialog at all.
    if (task.wait(kPollInterval))
        return true;
    QProgressDialog progress(asQString(task.caption()), tr("VELDTQT_CANCEL"), 0, kProgressSteps,
                             MainWindow::get());
    progress.setObjectName("TaskProgress");
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelay);
    // By default the dialog resets and hides itself on reaching its maximum. A task may report
    // progress 1, which is step 1000, and still be finishing, so both habits are turned off.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    while (!task.wait(kPollInterval)) {
        // A cancel is a request: the loop goes on until the task has really ended, and repeats the
        // request on each turn.
        if (progress.wasCanceled())
            task.cancel();
        progress.setLabelText(asQString(task.caption()));
        // The fraction becomes whole steps: a progress of 0.25 gives 250 of 1000.
        progress.setValue(static_cast<int>(task.progress() * kProgressSteps));
        // Lets the dialog repaint and take the click on Cancel, for at most about 10 ms a turn.
        // Other code can run in here, but the modal dialog keeps the user's input from the other
        // windows.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A cancel that came as the task ended counts too: the user no longer wants its result.
    if (!progress.wasCanceled())
        return true;
    application().cancelCommand();
    return false;
}

void exportStl(std::vector<zoDMD::Object*> objects, std::string path)
{
    std::vector<zoWFT::PlacedMesh> bodies;
    for (const zoDMD::Object* object : objects) {
        // Objects without a mesh are skipped. The others go out with their world transform, so the
        // file shows them as placed on the plate.
        if (const auto* mesh = object->find<zoDMD::WFTMesh>())
            bodies.push_back({mesh->getMesh(), zoDMD::objToWorld(*object)});
    }
    zoPRP::throwIfFailed(zoPRP::writeStlFile(hyOS::Filename(path), bodies));
}

void fitView(std::vector<zoDMD::Object*> objects)
{
    if (MainWindow* window = MainWindow::get())
        window->fitView(objects);
}

void redraw()
{
    if (MainWindow* window = MainWindow::get())
        window->refresh();
}

} // namespace

void initializeShellReflection(zoRFL::Database* database)
{
    initializeDialogReflection(database);
    zoRFL::ExposeFunction(database, "zoQ")
        .function("chooseFilesToOpen", &chooseFilesToOpen)
        .function("chooseFileToSave", &chooseFileToSave)
        .function("chooseFolderToSave", &askFolderToSave)
        .function("showMessage", &showMessage)
        .function("showStatus", &showStatus)
        .function("waitForTask", &waitForTask)
        .function("exportStl", &exportStl)
        .function("makeFolder",
                  [](std::string path) {
                      // Missing parent folders are made too, and a folder that exists already
                      // counts as success.
                      if (!QDir().mkpath(asQString(path)))
                          throw zoPRP::Failure("Cannot make the folder " + path);
                  })
        .function("fitView", &fitView)
        .function("redraw", &redraw)
        .function("setReverseZoom", [](bool reverse) {
            if (MainWindow* window = MainWindow::get())
                window->plateView().setReverseZoom(reverse);
        });
}

} // namespace zoQ
