// The real window, driven as a user would: first start, import, supports, slice, save, and the
// document opened again. Dialogs are answered by a timer while they run.

#include "Hub/Runtime.h"
#include "Layerdesk/Cloud/ServicesView.h"
#include "Layerdesk/Cloud/UpdateCheck.h"
#include "Layerdesk/Cloud/UpdateDialog.h"
#include "Layerdesk/Dialogs/AboutBoxDialog.h"
#include "Layerdesk/Dialogs/EULADialog.h"
#include "Layerdesk/Dialogs/GenericInputDialog.h"
#include "Layerdesk/Dialogs/TourDialog.h"
#include "Layerdesk/Dialogs/VersionRows.h"
#include "Layerdesk/Profiles/DisplayUnits.h"
#include "Layerdesk/Profiles/ProfilesDialog.h"
#include "Layerdesk/Shell/MainWindow.h"
#include "Layerdesk/Shell/VeldtApp.h"
#include "Panes/Application.h"
#include "Panes/GLWidget.h"
#include "Panes/LuaConsoleWidget.h"
#include "Panes/Translator.h"
#include "Panes/ViewScene.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Resources/Loader.h"
#include "Scene/Attributes/BoundingBox.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Attributes/VDTMeshState.h"
#include "Scene/Attributes/WFTMesh.h"
#include "Scene/Document.h"
#include "Sceneview/MeshDraws/VDTMeshDraw.h"
#include "Sceneview/MeshDraws/VDTMeshDrawPolicy.h"
#include "Scriptwire/Scriptwire.h"
#include "Support/Meshes.h"
#include "Trellis/Services/Messages.h"
#include "Weft/Mesh.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebView>
#include <QWindow>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <zip.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

namespace {

using testing::HasSubstr;

constexpr int kPollInterval = 50; // ms
// Far beyond any run's need, even one that slices several jobs under the sanitizers on a busy
// machine.
constexpr int kLongestRun = 300000; // ms

// A modal dialog of class T that is up, or null. The active modal window is not always the one
// that was opened last: the tour of a first start, which is modal too, may come up over it.
template <class T>
T* shownModal()
{
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
        return dialog;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<T*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            return dialog;
    }
    return nullptr;
}

// Waits for a modal dialog of class T and hands it to `answer`.
template <class T>
void whenModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (T* dialog = shownModal<T>()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(kPollInterval);
}

// Answers the next question about unsaved changes with Discard, so that nothing is kept.
void discardWhenAsked()
{
    whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
}

// The titles of the file dialogs, in the order of their runs.
QStringList& fileDialogTitles()
{
    static QStringList titles;
    return titles;
}

void chooseFile(const QString& path)
{
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
        fileDialogTitles() << dialog->windowTitle();
        // As a user types it: the proposed name is in the line until then.
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

template <class T = QWidget>
T* child(const char* name)
{
    T* found = zoQ::MainWindow::get()->findChild<T*>(name);
    EXPECT_TRUE(found) << name;
    return found;
}

QAction* entry(const char* name)
{
    return child<QAction>(name);
}

QStringList meshRows()
{
    // The panel follows the document once the change has ended.
    QApplication::processEvents();
    QStringList rows;
    auto* list = child<QListWidget>("Meshes");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

class DrivenApp : public zoQ::VeldtApp {
public:
    std::function<void()> drive;
    int termsShown = 0;

    bool onCheckEULA() override
    {
        if (getSessionProperties().getPty<zoQ::EnumPty>("zo.app.eula.accepted").get() != 100) {
            whenModal<zoQ::EULADialog>([this](zoQ::EULADialog* dialog) {
                ++termsShown;
                dialog->findChild<QPushButton*>("pushButtonAccept")->click();
            });
        }
        return VeldtApp::onCheckEULA();
    }

    void onInit() override
    {
        VeldtApp::onInit();
        QTimer::singleShot(0, [this] {
            drive();
            entry("FileExit")->trigger();
        });
        // A run that waits for an answer nobody gives says what it waits for, and ends.
        QTimer::singleShot(kLongestRun, [] {
            const QWidget* modal = QApplication::activeModalWidget();
            ADD_FAILURE() << "the run went on for too long, "
                          << (modal ? "under the modal " + modal->objectName().toStdString() +
                                          " (" + modal->metaObject()->className() + ")"
                                    : std::string("with no modal window"));
            std::fflush(stdout);
            _exit(1);
        });
    }
};

// WebKit holds on to the first Qt application of a process, so each start has a process of its
// own. The child's failures are printed as they happen, and its exit code tells the parent.
void inChildProcess(const std::function<void()>& body)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        std::fflush(stdout);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
}

class Desktop : public testing::Test {
protected:
    void SetUp() override
    {
        // A user of the test's own: no settings, no profiles, no terms accepted.
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, m_home.filePath(variable).toUtf8());
        qputenv("LAYERDESK_NO_ERROR_BOXES", "1");
        qunsetenv("LAYERDESK_UPDATE_URL");
        qunsetenv("ZO_DEBUG");
        ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("block.stl").toStdString()),
                                         {{meshes::box({-2, -1.5, 0}, {2, 1.5, 2.4}), {}}}));
    }

    int run(DrivenApp& app, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "Layerdesk");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return app.exec(int(arguments.size()), argv.data());
    }

    // Saves block.stl as the document `name` on the default printer, which the Lua statement
    // `change` alters through `setup`, as a script run by the server would.
    void saveBlockOnPrinter(const std::string& change, const std::string& name)
    {
        const std::string lua = R"(
            local Library, Plate = require "Layerdesk/Library", require "Layerdesk/Plate"
            local document = zoDMD.getDocument()
            local setup = Library.defaultSetup()
            )" + change + R"(
            document.setup = setup
            Plate.add(Plate.read(arg[1])[1])
            document.save(arg[2]))";
        writeFile("save.lua", lua.c_str());
        const std::string command = "cd '" + m_homePath() +
                                    "' && unset DISPLAY && '" VELDTSERVER_PATH
                                    "' --script save.lua block.stl '" +
                                    name + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    QString path(const char* name) const { return m_home.filePath(name); }
    // A file of the test's own, with the folders that lead to it.
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    std::string m_homePath() const { return m_home.path().toStdString(); }

private:
    QTemporaryDir m_home;
};

TEST_F(Desktop, FromFirstStartToASavedJobAndBack)
{
    inChildProcess([&] {
        QString estimates;
        QStringList rowsAfterImport, rowsAfterSupports;
        QString titleAfterSave;
        int layers = 0;
        bool stale = false;
        DrivenApp app;
        app.drive = [&] {
            rowsAfterImport = meshRows();
            child<QPushButton>("AddSupports")->click();
            rowsAfterSupports = meshRows();

            child<QPushButton>("Slice")->click();
            estimates = child<QLabel>("Estimates")->text();
            layers = child<QSlider>("LayerSlider")->maximum() + 1;

            QDir().mkpath(path("jobs"));
            chooseFile(path("jobs/plate.gcode"));
            child<QPushButton>("SaveJob")->click();

            // Cancel in the file dialog saves nothing and says nothing.
            const QString before = zoQ::MainWindow::get()->windowTitle();
            whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            entry("FileSaveAs")->trigger();
            EXPECT_EQ(zoQ::MainWindow::get()->windowTitle(), before);

            chooseFile(path("plate.3ld"));
            entry("FileSaveAs")->trigger();
            titleAfterSave = zoQ::MainWindow::get()->windowTitle();

            // Turning the mesh makes the job out of date; undone, the document is as saved.
            child<QPushButton>("RotateZ")->click();
            QApplication::processEvents();
            stale = child<QLabel>("Estimates")->text() != estimates;
            entry("Undo")->trigger();
        };
        // The window closes without asking: the document is as saved.
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_EQ(app.termsShown, 1);
        ASSERT_EQ(rowsAfterImport.size(), 1);
        EXPECT_EQ(rowsAfterImport[0], "block");
        EXPECT_THAT(rowsAfterSupports.value(0).toStdString(), HasSubstr("supported"));
        EXPECT_THAT(estimates.toStdString(), HasSubstr("Print time"));
        EXPECT_GT(layers, 50);
        EXPECT_EQ(titleAfterSave, "Layerdesk : plate");
        EXPECT_TRUE(stale);
    });
    EXPECT_TRUE(QFile::exists(path("jobs/plate.gcode")));
    EXPECT_TRUE(QFile::exists(path("plate.3ld")));
    // With its 512 x 512 preview of the view; a blank one leaves the file below 2 KB.
    EXPECT_GT(QFileInfo(path("plate.3ld")).size(), 8000);

    // The second start asks nothing and opens the saved document.
    inChildProcess([&] {
        QStringList rows;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("plate.3ld"));
            entry("FileOpen")->trigger();
            QApplication::processEvents();
            rows = meshRows();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_EQ(app.termsShown, 0);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_THAT(rows[0].toStdString(), HasSubstr("block"));
        EXPECT_EQ(zoQ::MainWindow::get(), nullptr);
    });
}

// The user cancels each task as soon as its progress is there.
class Canceller : public QTimer {
public:
    Canceller()
    {
        connect(this, &QTimer::timeout, [] {
            if (auto* progress =
                    zoQ::MainWindow::get()->findChild<QProgressDialog*>("TaskProgress"))
                progress->cancel();
        });
        start(1);
    }
};

TEST_F(Desktop, ACancelledSliceEndsQuietlyAndLaterErrorsAreStillTold)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("ball.stl").toStdString()),
                                     {{meshes::sphere(3.0, 96), {}}}));
    inChildProcess([&] {
        std::string cancelledSlice, emptySlice;
        QString estimates;
        DrivenApp app;
        app.drive = [&] {
            testing::internal::CaptureStderr();
            {
                const Canceller canceller;
                child<QPushButton>("Slice")->click();
            }
            cancelledSlice = testing::internal::GetCapturedStderr();
            estimates = child<QLabel>("Estimates")->text();

            child<QPushButton>("Delete")->click();
            testing::internal::CaptureStderr();
            child<QPushButton>("Slice")->click();
            emptySlice = testing::internal::GetCapturedStderr();
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("ball.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_EQ(estimates, "Not sliced yet.");
        EXPECT_THAT(cancelledSlice, testing::Not(HasSubstr("Error")));
        EXPECT_THAT(emptySlice, HasSubstr("Error: There is nothing on the plate to slice."));
    });
}

// A document brings its printer whole, and Slice holds it to the limits of a printer file.
TEST_F(Desktop, SliceRefusesADocumentsPrinterOutsideItsLimitsAndSaysWhy)
{
    saveBlockOnPrinter("setup.printerType.printer_capabilities.z_speed_max = 0", "fast.3ld");

    inChildProcess([&] {
        std::string told;
        QString estimates;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("fast.3ld"));
            entry("FileOpen")->trigger();
            QApplication::processEvents();
            testing::internal::CaptureStderr();
            child<QPushButton>("Slice")->click();
            told = testing::internal::GetCapturedStderr();
            estimates = child<QLabel>("Estimates")->text();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_THAT(told, HasSubstr("Error: z_speed_max must be a number from 0.1 to 1000 mm/s"));
        EXPECT_EQ(estimates.toStdString(), "Not sliced yet.");
    });
}

// Cancels the task as soon as its progress is there, and only then gives the file that the task
// is waiting to read, so that the task cannot end before the user has cancelled it.
class FeedingCanceller : public QTimer {
public:
    FeedingCanceller(QString pipe, QByteArray bytes)
    {
        connect(this, &QTimer::timeout, [this, pipe, bytes] {
            auto* progress = zoQ::MainWindow::get()->findChild<QProgressDialog*>("TaskProgress");
            if (!progress)
                return;
            stop();
            progress->cancel();
            QFile file(pipe);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            file.write(bytes);
        });
        start(1);
    }
};

class CancellingApp : public DrivenApp {
public:
    CancellingApp(QString pipe, QByteArray bytes)
        : m_pipe(std::move(pipe)), m_bytes(std::move(bytes))
    {}

    void onInit() override
    {
        const FeedingCanceller canceller(m_pipe, m_bytes);
        DrivenApp::onInit();
    }

private:
    QString m_pipe;
    QByteArray m_bytes;
};

TEST_F(Desktop, ACancelledImportAtStartUpLeavesTheWindowOpen)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("cube.stl").toStdString()),
                                     {{meshes::cube(), {}}}));
    QFile cube(path("cube.stl"));
    ASSERT_TRUE(cube.open(QIODevice::ReadOnly));
    // Reading stops at the pipe until the test writes to it.
    ASSERT_EQ(mkfifo(path("large.stl").toLocal8Bit().constData(), 0600), 0);
    inChildProcess([&] {
        QStringList rows;
        bool shown = false;
        CancellingApp app(path("large.stl"), cube.readAll());
        app.drive = [&] {
            shown = zoQ::MainWindow::get()->isVisible();
            rows = meshRows();
        };
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(app, {path("large.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(HasSubstr("Error")));
        EXPECT_TRUE(shown);
        EXPECT_TRUE(rows.isEmpty());
    });
}

// Files dropped on the window, as a file manager sends them.
// Drops the files on the window, and returns as soon as the window has handled the drop.
void sendDrop(const QStringList& paths)
{
    QList<QUrl> addresses;
    for (const QString& path : paths)
        addresses << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(addresses);
    QWidget* window = zoQ::MainWindow::get();
    const QPoint middle = window->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}

void drop(const QStringList& paths)
{
    sendDrop(paths);
    QApplication::processEvents();
}

TEST_F(Desktop, DroppedMeshesAreImportedAndADroppedDocumentWins)
{
    writeFile("damaged.stl", "this is no mesh");

    inChildProcess([&] {
        QStringList afterMeshes, afterDocument;
        QStringList messages;
        DrivenApp app;
        app.drive = [&] {
            // Every message of the scripts is read and closed.
            auto* reader = new QTimer(zoQ::MainWindow::get());
            QObject::connect(reader, &QTimer::timeout, [&] {
                auto* box = shownModal<QMessageBox>();
                if (box && box->objectName() == "ScriptMessage") {
                    messages << box->text();
                    box->accept();
                }
            });
            reader->start(kPollInterval);
            // The damaged file is told about, and the good one is imported all the same.
            drop({path("damaged.stl"), path("block.stl")});
            afterMeshes = meshRows();

            chooseFile(path("one.3ld"));
            entry("FileSaveAs")->trigger();
            drop({path("block.stl")});
            // The document and a mesh: the document is opened after the question, and the mesh
            // is not imported.
            discardWhenAsked();
            drop({path("block.stl"), path("one.3ld")});
            afterDocument = meshRows();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        ASSERT_EQ(messages.size(), 1) << messages.join("\n").toStdString();
        EXPECT_THAT(messages[0].toStdString(), HasSubstr("damaged.stl"));
        EXPECT_EQ(afterMeshes, QStringList{"block"});
        EXPECT_EQ(afterDocument, QStringList{"block"});
    });
}

// Lets the recognisers of the view decide, on their own timers.
void settle(int ms = 500)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void mouseTo(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button,
             Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view, &event);
}

void click(QWidget* view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouseTo(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouseTo(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
    settle();
}

// Presses on `from` and moves, in small steps, to `to`, holding the button.
void dragTo(QWidget* view, QPoint from, QPoint to)
{
    mouseTo(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        mouseTo(view, QEvent::MouseMove, from + (to - from) * i / 10, Qt::NoButton, Qt::LeftButton);
    settle(100);
}

bool firstRowSelected()
{
    QApplication::processEvents();
    auto* list = child<QListWidget>("Meshes");
    return list->count() > 0 && list->item(0)->isSelected();
}

// A point of the view well inside a mesh; null for none.
QPoint pointOnMesh()
{
    zoQ::MainWindow* window = zoQ::MainWindow::get();
    const QWidget* view = window->graphicsWidget();
    for (int y = 0; y < view->height(); y += 8) {
        for (int x = 0; x < view->width(); x += 8) {
            if (window->plateView().objectAt({x, y}) && window->plateView().objectAt({x - 20, y}) &&
                window->plateView().objectAt({x + 20, y}))
                return {x, y};
        }
    }
    return {};
}

TEST_F(Desktop, TheViewSelectsAndDragsAMeshThroughItsRecognisers)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            drop({path("block.stl")});
            // The moved mesh is not kept at the exit, also when a step below has failed.
            discardWhenAsked();
            zoQ::MainWindow* window = zoQ::MainWindow::get();
            QWidget* view = window->graphicsWidget();
            zoDMD::Object* mesh = app.runtime().document().meshes().at(0);
            const auto place = [mesh] {
                return mesh->find<zoDMD::Transform>()->getObjToWorld().translation();
            };

            // A point on the mesh, well inside it, and one on nothing.
            const QPoint on = pointOnMesh(), off(2, 2);
            ASSERT_FALSE(on.isNull()) << "the mesh is not in view";
            ASSERT_EQ(window->plateView().objectAt(off), nullptr);

            click(view, on);
            EXPECT_TRUE(firstRowSelected());
            click(view, off);
            EXPECT_FALSE(firstRowSelected());
            click(view, on);
            ASSERT_TRUE(firstRowSelected());

            // A drag that loses the focus half-way moves nothing and spoils no later click.
            const auto before = place();
            dragTo(view, on, on + QPoint(60, 0));
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(view, &out);
            settle();
            mouseTo(view, QEvent::MouseButtonRelease, on + QPoint(60, 0), Qt::LeftButton,
                    Qt::NoButton);
            EXPECT_DOUBLE_EQ(place().x, before.x);
            EXPECT_DOUBLE_EQ(place().y, before.y);
            EXPECT_TRUE(firstRowSelected());

            // A drag that starts on the selected mesh moves it on the plate, to the right.
            dragTo(view, on, on + QPoint(60, 0));
            mouseTo(view, QEvent::MouseButtonRelease, on + QPoint(60, 0), Qt::LeftButton,
                    Qt::NoButton);
            settle();
            const auto after = place();
            EXPECT_GT(std::hypot(after.x - before.x, after.y - before.y), 0.2); // cm
            EXPECT_DOUBLE_EQ(after.z, before.z);
            EXPECT_TRUE(firstRowSelected());

            // A drag on nothing orbits: the mesh stays where it is.
            dragTo(view, off + QPoint(10, 10), off + QPoint(80, 40));
            mouseTo(view, QEvent::MouseButtonRelease, off + QPoint(80, 40), Qt::LeftButton,
                    Qt::NoButton);
            settle();
            EXPECT_DOUBLE_EQ(place().x, after.x);
            EXPECT_TRUE(firstRowSelected());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, ImportByMenuAndExportAsStl)
{
    inChildProcess([&] {
        QStringList rows;
        QString aboutTitle;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("block.stl"));
            entry("FileImport")->trigger();
            entry("Duplicate")->trigger();
            rows = meshRows();
            chooseFile(path("both.stl"));
            entry("FileExportAll")->trigger();
            chooseFile(path("one.stl"));
            entry("FileExportSelected")->trigger();
            whenModal<zoQ::AboutBoxDialog>([&](zoQ::AboutBoxDialog* about) {
                aboutTitle = about->windowTitle();
                about->accept();
            });
            entry("About")->trigger();
            entry("Undo")->trigger();
            EXPECT_EQ(meshRows().size(), 1);
            entry("Redo")->trigger();
            EXPECT_EQ(meshRows().size(), 2);
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_EQ(rows.join(',').toStdString(), "block,block");
        // Titles as a window shows them, without the marks of their menu entries.
        EXPECT_EQ(fileDialogTitles(),
                  (QStringList{"Import", "Export All as STL", "Export Selected as STL"}));
        EXPECT_EQ(aboutTitle, "About Layerdesk");
    });
    // The two bodies, as they stand on the plate, in one file.
    std::vector<zoPRP::NamedMesh> meshes;
    ASSERT_FALSE(zoPRP::readMeshFile(hyOS::Filename(path("both.stl").toStdString()), meshes));
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].mesh->triangleArray().size(), 24u);
    // The copy, which the duplication selected, alone.
    meshes.clear();
    ASSERT_FALSE(zoPRP::readMeshFile(hyOS::Filename(path("one.stl").toStdString()), meshes));
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].mesh->triangleArray().size(), 12u);
}

// The mesh's points as they stand on the plate, and their box.
std::vector<hyLinear::Point> standingPoints(const zoDMD::Object& object)
{
    const zoWFT::Mesh& mesh = *object.find<zoDMD::WFTMesh>()->getMesh();
    const hyLinear::AffineMatrix placement = zoDMD::objToWorld(object);
    std::vector<hyLinear::Point> points;
    for (const hyLinear::PointFlt& point : mesh.getPosition3f())
        points.push_back(hyLinear::Point(point) * placement);
    return points;
}

hyLinear::Range3d standingBox(const zoDMD::Object& object)
{
    hyLinear::Range3d box;
    for (const hyLinear::Point& point : standingPoints(object))
        box.include(point);
    return box;
}

// A block 3 cm deep in y and 2.4 cm tall, with a flag on the middle of its +Y side.
meshes::MeshRef flagged()
{
    return meshes::joined(
        {meshes::box({-2, -1.5, 0}, {2, 1.5, 2.4}), meshes::box({-0.5, 1.5, 1}, {0.5, 2.5, 1.4})});
}

// Whether the flagged block stands as it does once turned from Y up to Z up: 4 cm tall, with the
// flag on top. Layouts may have turned it about the vertical.
testing::AssertionResult standsWithTheFlagUp(const zoDMD::Object& object)
{
    const hyLinear::Range3d box = standingBox(object);
    const hyLinear::Vector size = box.size();
    if (std::abs(box.min.z) > 1e-6 || std::abs(size.z - 4) > 1e-6 ||
        std::abs(std::min(size.x, size.y) - 2.4) > 1e-6 ||
        std::abs(std::max(size.x, size.y) - 4) > 1e-6)
        return testing::AssertionFailure() << "it stands " << size.x << " x " << size.y << " x "
                                           << size.z << " from " << box.min.z;
    for (const hyLinear::Point& point : standingPoints(object)) {
        if (point.z > box.max.z - 1e-6 && (std::abs(point.x - box.mid().x) > 0.5 + 1e-6 ||
                                           std::abs(point.y - box.mid().y) > 0.5 + 1e-6))
            return testing::AssertionFailure() << "the flag is not on top";
    }
    return testing::AssertionSuccess();
}

TEST_F(Desktop, WithYUpEveryImportIsTurnedToZUpAndDocumentsStayAsSaved)
{
    ASSERT_FALSE(
        zoPRP::writeStlFile(hyOS::Filename(path("flag.stl").toStdString()), {{flagged(), {}}}));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            zoDMD::Document& document = zoQ::application().runtime().document();
            // Z up, the default: the file's own way up.
            chooseFile(path("flag.stl"));
            entry("FileImport")->trigger();
            ASSERT_EQ(document.meshes().size(), 1u);
            EXPECT_NEAR(standingBox(*document.meshes()[0]).size().z, 2.4, 1e-6);

            zoQ::application()
                .getSessionProperties()
                .getPty<zoQ::BoolPty>("zo.tools.import.yup")
                .set(true);
            chooseFile(path("flag.stl"));
            entry("FileImport")->trigger();
            drop({path("flag.stl")});
            ASSERT_EQ(document.meshes().size(), 3u);
            EXPECT_NEAR(standingBox(*document.meshes()[0]).size().z, 2.4, 1e-6);
            EXPECT_TRUE(standsWithTheFlagUp(*document.meshes()[1])) << "imported";
            EXPECT_TRUE(standsWithTheFlagUp(*document.meshes()[2])) << "dropped";
            chooseFile(path("flag.3ld"));
            entry("FileSaveAs")->trigger();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
    // The choice is kept. A mesh named at the start is turned; the document's stand as saved.
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            const zoDMD::Document& document = zoQ::application().runtime().document();
            ASSERT_EQ(document.meshes().size(), 4u);
            EXPECT_NEAR(standingBox(*document.meshes()[0]).size().z, 2.4, 1e-6);
            for (size_t i = 1; i < 4; ++i)
                EXPECT_TRUE(standsWithTheFlagUp(*document.meshes()[i])) << i;
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("flag.3ld").toStdString(), path("flag.stl").toStdString()}),
                  EXIT_SUCCESS);
    });
}

TEST_F(Desktop, TheScriptsSteerTheMenus)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            const auto isImportEnabled = [] {
                return static_cast<bool>(zoQ::getRegistryValue("zo.veldt.isImportEnabled"));
            };
            zoQ::callRegistry("zo.veldt.onImportEnabled", false);
            EXPECT_FALSE(entry("FileImport")->isEnabled());
            EXPECT_FALSE(entry("Duplicate")->isEnabled());
            EXPECT_FALSE(isImportEnabled());

            // Enabled while the menu bar is not: the entries are, the value is not.
            zoQ::callRegistry("zo.veldt.onModalDialogShown", true);
            zoQ::callRegistry("zo.veldt.onImportEnabled", true);
            EXPECT_TRUE(entry("FileImport")->isEnabled());
            EXPECT_FALSE(isImportEnabled());
            EXPECT_FALSE(zoQ::MainWindow::get()->menuBar()->isEnabled());
            zoQ::callRegistry("zo.veldt.onModalDialogShown", false);
            zoQ::callRegistry("zo.veldt.onImportEnabled", true);
            EXPECT_TRUE(isImportEnabled());

            zoQ::callRegistry("zo.veldt.onSelectAllEnabled", false);
            EXPECT_FALSE(entry("Select All")->isEnabled());

            // Shortcuts work until the scripts say otherwise.
            EXPECT_TRUE(zoQ::MainWindow::get()->shortcutsEnabled());
            zoQ::setRegistryValue("zo.veldt.shortcutsEnabled",
                                  std::function<bool()>([] { return false; }));
            EXPECT_FALSE(zoQ::MainWindow::get()->shortcutsEnabled());

            // Without ZO_DEBUG there is no Debug menu, and scripts add nothing to it.
            zoQ::callRegistry("zo.addDebugAction", "Reload", "debug.reload", "Ctrl+R");
            EXPECT_EQ(zoQ::MainWindow::get()->findChild<QAction*>("debug.reload"), nullptr);
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, QtsTextsAndTheScreenScaleReachTheScripts)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            // Standard texts of Qt and of the menus are looked up by the keys they stand for.
            EXPECT_EQ(entry("About")->text(), zoQ::tr("VELDTQT_ABOUT_LAYERDESK"));
            for (const char* text : {"Discard", "Don't Save"})
                EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", text),
                          zoQ::tr("VELDTQT_DISCARD"));
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save All"), "Save All");

            int changes = 0;
            zoQ::setRegistryValue("zo.onDeviceCapabilitiesChanged",
                                  std::function<void()>([&changes] { ++changes; }));
            const auto storedScale = [] {
                double scale = 0;
                zoPLST::convert(scale, zoQ::getRegistryValue("zo.NativeUI.deviceCapabilities")
                                           .as<hy::Reference<zoPLST::Dictionary>>()
                                           ->get("screenScaleFactor"));
                return scale;
            };
            const double scale = zoQ::MainWindow::get()->devicePixelRatioF();
            EXPECT_EQ(storedScale(), scale);
            // The same scale again changes nothing.
            app.deviceCapabilitiesChanged();
            EXPECT_EQ(changes, 0);

            // Coming from a screen of another scale, the new one is published and told once.
            auto other = hy::make<zoPLST::Dictionary>();
            other->insert("os", zoPLST::toItem("osx"));
            other->insert("screenScaleFactor", zoPLST::toItem(2 * scale));
            zoQ::setRegistryValue("zo.NativeUI.deviceCapabilities",
                                  hy::Reference<zoPLST::Item>(other));
            app.deviceCapabilitiesChanged();
            EXPECT_EQ(changes, 1);
            EXPECT_EQ(storedScale(), scale);
            app.deviceCapabilitiesChanged();
            EXPECT_EQ(changes, 1);
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, TheFirstWindowFitsItsScreenAndTheConsoleNeedsTheDebugMenu)
{
    // A screen of 800 x 500 logical pixels, and the Debug menu.
    inChildProcess([&] {
        qputenv("QT_SCALE_FACTOR", "2");
        qputenv("ZO_DEBUG", "1");
        QSize window, screen;
        DrivenApp app;
        app.drive = [&] {
            window = zoQ::MainWindow::get()->frameGeometry().size();
            screen = zoQ::MainWindow::get()->screen()->availableGeometry().size();
            zoQ::MainWindow::get()->luaConsole()->show();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_LE(window.width(), screen.width());
        EXPECT_LE(window.height(), screen.height());
    });
    // The next run has no Debug menu, and so no console, whatever the last one left.
    inChildProcess([&] {
        bool consoleShown = true;
        DrivenApp app;
        app.drive = [&] { consoleShown = zoQ::MainWindow::get()->luaConsole()->isVisible(); };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_FALSE(consoleShown);
    });
}

// A user who reads a larger font than the usual.
class LargeFontApp : public DrivenApp {
public:
    void onConfigureQtApp() override
    {
        DrivenApp::onConfigureQtApp();
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * 1.4);
        QApplication::setFont(font);
    }
};

TEST_F(Desktop, TheSidePanelShowsItsControlsWholeInALargeFont)
{
    inChildProcess([&] {
        QStringList clipped;
        LargeFontApp app;
        app.drive = [&] {
            for (QWidget* control : child("SidePanel")->findChildren<QWidget*>()) {
                if ((qobject_cast<QPushButton*>(control) || qobject_cast<QComboBox*>(control) ||
                     qobject_cast<QAbstractSpinBox*>(control)) &&
                    control->width() < control->minimumSizeHint().width())
                    clipped << control->objectName();
            }
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_EQ(clipped.join(',').toStdString(), "");
    });
}

TEST_F(Desktop, TheSidePanelGivesTheJobOfTheCommandLine)
{
    QByteArray panelJob;
    {
        DrivenApp app;
        app.drive = [&] {
            child<QPushButton>("Slice")->click();
            chooseFile(path("panel.gcode"));
            child<QPushButton>("SaveJob")->click();
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        QFile file(path("panel.gcode"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        panelJob = file.readAll();
    }
    const std::string command =
        "cd '" + m_homePath() +
        "' && unset DISPLAY && '" VELDTSERVER_PATH
        "' --function zo.prepare block.stl output=prepared.gcode >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QFile file(path("prepared.gcode"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(panelJob.size(), 1000);
    EXPECT_TRUE(file.readAll() == panelJob);
}

// Save Job onto the file of an open model, then onto that of a model imported and deleted, then
// onto the document's own: Qt asks whether to replace it, the window says why it may not, and the
// user chooses again. The job's own output, read back to be saved, may be replaced by the next.
TEST_F(Desktop, SaveJobNeverWritesOverAFileThatTheJobComesFrom)
{
    QFile mesh(path("block.stl"));
    ASSERT_TRUE(mesh.open(QIODevice::ReadOnly));
    const QByteArray meshBytes = mesh.readAll();
    ASSERT_TRUE(QFile::copy(path("block.stl"), path("deleted.stl")));
    inChildProcess([&] {
        QStringList questions, told;
        QByteArray savedDocument, documentAfterwards;
        QString instead; // what the user chooses once told why not
        DrivenApp app;
        app.drive = [&] {
            auto* reader = new QTimer(zoQ::MainWindow::get());
            QObject::connect(reader, &QTimer::timeout, [&] {
                auto* box = shownModal<QMessageBox>();
                if (box && box->objectName() == "ScriptMessage") {
                    told << box->text();
                    box->accept();
                    chooseFile(path(instead.toUtf8().constData()));
                } else if (box && box->button(QMessageBox::Yes)) {
                    questions << box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            reader->start(kPollInterval);
            child<QPushButton>("Slice")->click();

            instead = "first.gcode";
            chooseFile(path("block.stl"));
            child<QPushButton>("SaveJob")->click();

            chooseFile(path("deleted.stl"));
            entry("FileImport")->trigger();
            child<QPushButton>("Delete")->click();
            EXPECT_EQ(meshRows(), QStringList{"block"});
            // The job just saved was read back to be saved: the next replaces it, once it too has
            // been told where not to go.
            child<QPushButton>("Slice")->click();
            chooseFile(path("deleted.stl"));
            child<QPushButton>("SaveJob")->click();

            const auto readDocument = [&] {
                QFile document(path("plate.3ld"));
                EXPECT_TRUE(document.open(QIODevice::ReadOnly));
                return document.readAll();
            };
            chooseFile(path("plate.3ld"));
            entry("FileSaveAs")->trigger();
            savedDocument = readDocument();
            instead = "second.gcode";
            chooseFile(path("plate.3ld"));
            child<QPushButton>("SaveJob")->click();
            documentAfterwards = readDocument();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        ASSERT_EQ(questions.size(), 4);
        EXPECT_THAT(questions[0].toStdString(), HasSubstr("already exists"));
        const QString refusal = " is an input of this job; choose another output";
        EXPECT_EQ(told, (QStringList{path("block.stl") + refusal, path("deleted.stl") + refusal,
                                     path("plate.3ld") + refusal}));
        EXPECT_GT(savedDocument.size(), 1000);
        EXPECT_TRUE(documentAfterwards == savedDocument);
    });
    ASSERT_TRUE(mesh.reset());
    EXPECT_TRUE(mesh.readAll() == meshBytes);
    QFile deleted(path("deleted.stl"));
    ASSERT_TRUE(deleted.open(QIODevice::ReadOnly));
    EXPECT_TRUE(deleted.readAll() == meshBytes);
    for (const char* job : {"first.gcode", "second.gcode"}) {
        QFile file(path(job));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << job;
        EXPECT_TRUE(file.readAll().startsWith(";")) << job;
    }
}

// How far the green of the pixel stands above its red and blue, as in a toolpath's colours.
int greenLead(const QImage& image, QPoint at)
{
    const QRgb pixel = image.pixel(at);
    return qGreen(pixel) - std::max(qRed(pixel), qBlue(pixel));
}

TEST_F(Desktop, TheViewShowsTheJobsLayersUpToTheSliderAndTheMeshOnRequest)
{
    inChildProcess([&] {
        int atTop = 0, atFirst = 0, withMesh = 0;
        QRgb meshPixel = 0;
        DrivenApp app;
        app.drive = [&] {
            auto* view = zoQ::MainWindow::get()->graphicsWidget();
            child<QPushButton>("Slice")->click();
            // A frame brings the document's camera up to the view's.
            const QImage top = view->grabFramebuffer();
            // Seen from above the front, the back of the block's top hides nothing that lies
            // lower.
            zoDMD::Document& document = zoQ::application().runtime().document();
            const hyLinear::Range3d box =
                document.meshes().at(0)->find<zoDMD::BoundingBox>()->getWorldSpace();
            const hyLinear::Point backEdge{(box.min.x + box.max.x) / 2, box.max.y - 0.1,
                                           box.max.z - 0.05};
            hyLinear::Point2 pixel;
            ASSERT_TRUE(document.camera().get().project(backEdge, pixel));
            const QPoint backOfTop(int(pixel.x), int(pixel.y));
            atTop = greenLead(top, backOfTop);
            child<QSlider>("LayerSlider")->setValue(0);
            atFirst = greenLead(view->grabFramebuffer(), backOfTop);
            child<QCheckBox>("ShowToolpaths")->setChecked(false);
            const QImage meshes = view->grabFramebuffer();
            withMesh = greenLead(meshes, backOfTop);
            meshPixel = meshes.pixel(backOfTop);
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_GT(atTop, 60);
        EXPECT_LT(atFirst, 10);
        EXPECT_LT(withMesh, 10);
        EXPECT_GT(std::max({qRed(meshPixel), qGreen(meshPixel), qBlue(meshPixel)}), 110);
    });
}

// Runs a piece of Lua in the application's state, as the script console does.
void runLua(const std::string& code)
{
    std::string error;
    EXPECT_TRUE(zoLC::doString(zoQ::application().runtime().lua(), code, error)) << error;
}

// What the scripts hand back through "test.record", in order.
QStringList& recorded()
{
    static QStringList texts;
    return texts;
}

void publishRecorder()
{
    zoQ::setRegistryValue("test.record", std::function<void(std::string)>([](std::string text) {
                              recorded() << QString::fromStdString(text);
                          }));
}

// The update dialog's rows that show, by name.
std::string shownRows()
{
    QStringList names;
    auto* dialog = zoQ::UpdateDialog::get();
    for (QWidget* widget : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!widget->isHidden() && widget->objectName().startsWith("label"))
            names << widget->objectName();
    }
    names.removeAll("label_2");
    return names.join(',').toStdString();
}

TEST_F(Desktop, UpdateChecksKeepTheirOwnStateAndTheLastGoodAddress)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            publishRecorder();
            // The service answers only when the test says so.
            runLua(R"(
                pending = {}
                zoSRV.setRegistryValue("zo.halyard.checkUpdate", function(address, callback)
                    pending[#pending + 1] = callback
                end)
                zoSRV.setRegistryValue("zo.halyard.downloadUpdate", function(address, done)
                    zoSRV.getRegistryValue("test.record")(address)
                    finish = done
                end)
                function answer(index, major, address)
                    pending[index](major, 0, 0, address)
                end
            )");
            auto* dialog = zoQ::UpdateDialog::get();
            // The first start's tour is out of the way, also while its page is still loading:
            // no window is modal.
            zoQ::TourDialog::get()->hide();
            ASSERT_EQ(QApplication::activeModalWidget(), nullptr);

            // A requested check and then a silent one: the first answer is the requested one.
            zoQ::checkUpdates("u", false);
            zoQ::checkUpdates("u", true);
            EXPECT_EQ(shownRows(), "labelPleaseWait");
            runLua("answer(1, 1, 'https://old.example/a')");
            EXPECT_EQ(shownRows(), "labelHaveLatest");
            dialog->hide();

            // Under a modal window a requested check still takes its answer, unshown.
            zoQ::checkUpdates("u", false);
            {
                QDialog modal;
                modal.setWindowModality(Qt::ApplicationModal);
                modal.show();
                ASSERT_EQ(QApplication::activeModalWidget(), &modal);
                dialog->hide();
                runLua("answer(3, 9, 'https://new.example/b')");
                EXPECT_EQ(shownRows(), "labelNewVersionAvailable");
                EXPECT_FALSE(dialog->isVisible());
            }

            // A failed check keeps the address of the last good one for Download.
            zoQ::checkUpdates("u", true);
            runLua("answer(4, 0, '')");
            dialog->show();
            dialog->findChild<QPushButton*>("pushButtonDownload")->click();
            EXPECT_EQ(recorded().join(','), "https://new.example/b");

            // While it downloads, a newer answer changes nothing, even with the dialog closed.
            dialog->hide();
            zoQ::checkUpdates("u", true);
            runLua("answer(5, 9, 'https://newer.example/c')");
            EXPECT_EQ(shownRows(), "labelDownloading");
            EXPECT_FALSE(dialog->isVisible());
            dialog->show();
            runLua("finish(true)");
            EXPECT_FALSE(dialog->isVisible());

            // Without the scripts' functions a check or a download fails, and a check can start.
            runLua(R"(zoSRV.setRegistryValue("zo.halyard.downloadUpdate", 0))");
            dialog->show();
            dialog->findChild<QPushButton*>("pushButtonDownload")->click();
            EXPECT_EQ(shownRows(), "labelFailedToConnect");
            runLua(R"(zoSRV.setRegistryValue("zo.halyard.checkUpdate", 0))");
            zoQ::checkUpdates("u", false);
            EXPECT_EQ(shownRows(), "labelFailedToConnect");
            dialog->hide();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

// Every message box that comes up, read and closed: its title, icon and text.
struct Told {
    QString title;
    QMessageBox::Icon icon;
    QString text;
};

QList<Told>& toldToTheUser()
{
    static QList<Told> told;
    return told;
}

void readEveryMessage()
{
    auto* reader = new QTimer(zoQ::MainWindow::get());
    QObject::connect(reader, &QTimer::timeout, [] {
        auto* box = shownModal<QMessageBox>();
        if (box && box->buttons().size() == 1) {
            toldToTheUser() << Told{box->windowTitle(), box->icon(), box->text()};
            box->accept();
        }
    });
    reader->start(kPollInterval);
}

// The view as it is drawn, with nothing selected, so that only the plate's contents matter.
QImage unselectedView()
{
    runLua(R"(zoSRV.getRegistryValue("zo.clearAllSelections")())");
    QApplication::processEvents();
    return zoQ::MainWindow::get()->findChild<zoQ::GLWidget*>()->grabFramebuffer();
}

TEST_F(Desktop, ACopyIsDrawnBesideItsOriginal)
{
    inChildProcess([&] {
        QImage original, withCopy, undone;
        DrivenApp app;
        app.drive = [&] {
            original = unselectedView();
            // The copy shares its original's mesh, a little beside it.
            runLua(R"(zoSRV.getRegistryValue("zo.selectAll")())");
            entry("Duplicate")->trigger();
            withCopy = unselectedView();
            entry("Undo")->trigger();
            undone = unselectedView();
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        ASSERT_FALSE(original.isNull());
        EXPECT_EQ(undone, original);
        EXPECT_NE(withCopy, original);
    });
}

// Whether the view draws the supports that the document holds for the mesh, and so that the job
// will print: the same box, in the mesh's own coordinates, or none.
testing::AssertionResult drawnSupportsAreTheDocuments(zoDMD::Object* mesh)
{
    zoQ::MainWindow::get()->graphicsWidget()->grabFramebuffer();
    zoQ::ViewScene* scene = zoQ::MainWindow::get()->plateView().scene();
    if (!scene)
        return testing::AssertionFailure() << "the view has no scene";
    hyLinear::Range3d drawn, held;
    for (const zoGR::DrawItem& item : scene->drawSystem().items()) {
        if (item.owner == scene->documentDraw().getDraw(mesh) && item.debugString == "SupportMesh")
            drawn.include(item.mesh->bounds());
    }
    if (const auto& supports = mesh->find<zoDMD::VDTMeshState>()->supportMesh()) {
        for (const hyGeom::MeshVertex& vertex : supports->getVertices())
            held.include(hyLinear::Point(vertex));
    }
    if (drawn.isEmpty() && held.isEmpty())
        return testing::AssertionSuccess();
    if (drawn.isEmpty() || held.isEmpty())
        return testing::AssertionFailure()
               << (drawn.isEmpty() ? "none drawn, some held" : "some drawn, none held");
    const double apart = (drawn.min - held.min).length() + (drawn.max - held.max).length();
    return apart < 1e-6 ? testing::AssertionSuccess()
                        : testing::AssertionFailure() << "drawn and held differ by " << apart;
}

// A mushroom whose cap needs supports, with a triangle turned over for Repair to mend.
testing::AssertionResult writeMushroom(const QString& file)
{
    const auto mushroom = meshes::withFirstTriangleFlipped(
        meshes::transformed(meshes::mushroom(), hyLinear::AffineMatrix().scale(3)));
    if (zoPRP::writeStlFile(hyOS::Filename(file.toStdString()), {{mushroom, {}}}))
        return testing::AssertionFailure() << "cannot write " << file.toStdString();
    return testing::AssertionSuccess();
}

// Slices the document and saves the job as the user does; its bytes.
QByteArray savedJob(const QString& file)
{
    child<QPushButton>("Slice")->click();
    chooseFile(file);
    child<QPushButton>("SaveJob")->click();
    QFile job(file);
    EXPECT_TRUE(job.open(QIODevice::ReadOnly)) << file.toStdString();
    return job.readAll();
}

// Triggers the menu entry of that name, or else clicks the side panel's button.
void doStep(const char* step)
{
    if (QAction* action = zoQ::MainWindow::get()->findChild<QAction*>(step))
        action->trigger();
    else
        child<QPushButton>(step)->click();
}

TEST_F(Desktop, AfterUndoAndRedoTheViewDrawsTheSupportsThatTheJobWillPrint)
{
    ASSERT_TRUE(writeMushroom(path("mushroom.stl")));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            // Repair tells what it set right.
            readEveryMessage();
            zoDMD::Object* mesh = zoQ::application().runtime().document().meshes().at(0);
            const QImage bare = unselectedView();
            EXPECT_TRUE(drawnSupportsAreTheDocuments(mesh));

            child<QPushButton>("AddSupports")->click();
            const QImage supported = unselectedView();
            EXPECT_NE(supported, bare);
            ASSERT_TRUE(mesh->find<zoDMD::VDTMeshState>()->supportMesh());

            // Each step, and the picture it leaves, which an earlier one may have shown too.
            const std::pair<const char*, const QImage*> steps[] = {
                {"Undo", &bare},      {"Redo", &supported}, {"RemoveSupports", &bare},
                {"Undo", &supported}, {"Repair", nullptr},  {"Undo", &supported},
                {"Redo", nullptr},
            };
            for (const auto& [step, picture] : steps) {
                doStep(step);
                const QImage shown = unselectedView();
                EXPECT_TRUE(drawnSupportsAreTheDocuments(mesh)) << step;
                if (picture) {
                    EXPECT_TRUE(shown == *picture) << step;
                }
            }
            // Repair has dropped the supports, as its redo has again.
            EXPECT_FALSE(mesh->find<zoDMD::VDTMeshState>()->supportMesh());
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("mushroom.stl").toStdString()}), EXIT_SUCCESS);
    });
}

// Each change to the supports or to their model runs in a program of its own, for slicing under
// the sanitizers takes long.
class SupportedModelReopened : public Desktop, public testing::WithParamInterface<const char*> {};

TEST_P(SupportedModelReopened, PrintsTheSameAsBeforeSaving)
{
    ASSERT_TRUE(writeMushroom(path("mushroom.stl")));
    const std::string change = GetParam();
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            readEveryMessage();
            child<QPushButton>("AddSupports")->click();
            child<QDoubleSpinBox>("ScaleFactor")->setValue(0.5);
            // The change, then its undo and its redo. A drag in the view moves the mesh by the
            // panel's function.
            const std::string steps[] = {change, "Undo", "Redo"};
            std::vector<QByteArray> jobs;
            for (size_t i = 0; i < std::size(steps); ++i) {
                if (steps[i] == "Move")
                    runLua(R"(zoSRV.getRegistryValue("zo.panel.move")(1.5, -1))");
                else
                    doStep(steps[i].c_str());
                // The panel leaves the last job's layers once the change has ended.
                QApplication::processEvents();
                zoDMD::Object* mesh = zoQ::application().runtime().document().meshes().at(0);
                EXPECT_TRUE(drawnSupportsAreTheDocuments(mesh)) << steps[i];
                const std::string name = std::to_string(i);
                jobs.push_back(savedJob(path(("before-" + name + ".gcode").c_str())));
                chooseFile(path(("step-" + name + ".3ld").c_str()));
                entry("FileSaveAs")->trigger();
            }
            for (size_t i = 0; i < std::size(steps); ++i) {
                const std::string name = std::to_string(i);
                chooseFile(path(("step-" + name + ".3ld").c_str()));
                entry("FileOpen")->trigger();
                const QByteArray job = savedJob(path(("after-" + name + ".gcode").c_str()));
                EXPECT_GT(job.size(), 1000) << i << " " << steps[i];
                EXPECT_TRUE(job == jobs[i]) << i << " " << steps[i];
            }
        };
        EXPECT_EQ(run(app, {path("mushroom.stl").toStdString()}), EXIT_SUCCESS);
    });
}

INSTANTIATE_TEST_SUITE_P(Changes, SupportedModelReopened,
                         testing::Values("Scale", "RotateZ", "Move", "Repair"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return info.param;
                         });

TEST_F(Desktop, ATurnAboutAHorizontalAxisDropsTheSupportsAndItsUndoBringsThemBack)
{
    ASSERT_TRUE(writeMushroom(path("mushroom.stl")));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            zoDMD::Object* mesh = zoQ::application().runtime().document().meshes().at(0);
            const auto supportMesh = [mesh] {
                return mesh->find<zoDMD::VDTMeshState>()->supportMesh();
            };
            const auto supported = [] { return meshRows().value(0).contains("supported"); };
            child<QPushButton>("AddSupports")->click();
            ASSERT_TRUE(supported());
            // About the vertical, the supports stay sound and are kept.
            child<QPushButton>("RotateZ")->click();
            const auto kept = supportMesh();
            EXPECT_TRUE(kept && supported());
            for (const char* turn : {"RotateX", "RotateY"}) {
                child<QPushButton>(turn)->click();
                EXPECT_FALSE(supported()) << turn;
                EXPECT_FALSE(supportMesh()) << turn;
                EXPECT_TRUE(drawnSupportsAreTheDocuments(mesh)) << turn;
                // One step: its undo brings them back, and its redo drops them again.
                entry("Undo")->trigger();
                EXPECT_TRUE(supported()) << turn;
                EXPECT_EQ(supportMesh(), kept) << turn;
                EXPECT_TRUE(drawnSupportsAreTheDocuments(mesh)) << turn;
                entry("Redo")->trigger();
                EXPECT_FALSE(supported()) << turn;
                entry("Undo")->trigger();
            }
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("mushroom.stl").toStdString()}), EXIT_SUCCESS);
    });
}

// Whether the meshes stand within the plate and clear of one another, seen from above.
testing::AssertionResult standApartOnThePlate()
{
    const zoDMD::Document& document = zoQ::application().runtime().document();
    const hyLinear::Range3d plate = document.printer().bbox();
    std::vector<hyLinear::Range3d> boxes;
    for (const zoDMD::Object* mesh : document.meshes())
        boxes.push_back(mesh->find<zoDMD::BoundingBox>()->getWorldSpace());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const hyLinear::Range3d& a = boxes[i];
        if (!plate.contains(a, 1e-6))
            return testing::AssertionFailure() << "mesh " << i << " reaches beyond the plate";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const hyLinear::Range3d& b = boxes[j];
            if (a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y)
                return testing::AssertionFailure() << "meshes " << i << " and " << j << " overlap";
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(Desktop, MeshesImportedOneAfterAnotherAndPackedStandApart)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("post.stl").toStdString()),
                                     {{meshes::cylinder(1.5, 3), {}}}));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            zoDMD::Document& document = zoQ::application().runtime().document();
            ASSERT_EQ(document.printer().printerTypeID(), "fdm");
            for (const char* file : {"block.stl", "post.stl"}) {
                chooseFile(path(file));
                entry("FileImport")->trigger();
            }
            ASSERT_EQ(meshRows().size(), 2);
            EXPECT_TRUE(standApartOnThePlate()) << "after the imports";

            // Stood one inside the other, they are laid out again.
            for (zoDMD::Object* mesh : document.meshes())
                mesh->find<zoDMD::Transform>()->setObjToWorld(hyLinear::AffineMatrix());
            ASSERT_FALSE(standApartOnThePlate());
            child<QPushButton>("Pack")->click();
            EXPECT_TRUE(standApartOnThePlate()) << "after Pack";
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

// Selects the document's first mesh alone, as a click on it does.
void pickFirstMesh()
{
    runLua(R"(zoSRV.getRegistryValue("zo.panel.pick")(zoDMD.getDocument().meshes()[1], false))");
}

TEST_F(Desktop, CopiesStandApartWithinThePlateOrTheUserIsToldThatThereIsNoRoom)
{
    // Too large for two on the plate, whichever way round.
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("slab.stl").toStdString()),
                                     {{meshes::box({-8, -8, 0}, {8, 8, 1}), {}}}));
    inChildProcess([&] {
        QStringList rows;
        DrivenApp app;
        app.drive = [&] {
            zoDMD::Document& document = zoQ::application().runtime().document();
            child<QPushButton>("AddSupports")->click();
            // The same original twice: the second copy would land on the first.
            for (int copy = 0; copy < 2; ++copy) {
                pickFirstMesh();
                entry("Duplicate")->trigger();
            }
            rows = meshRows();
            EXPECT_TRUE(standApartOnThePlate()) << "after two copies";
            // Each Duplicate is one step.
            entry("Undo")->trigger();
            EXPECT_EQ(document.meshes().size(), 2u);
            EXPECT_TRUE(standApartOnThePlate()) << "after Undo";

            runLua(R"(zoSRV.getRegistryValue("zo.selectAll")())");
            child<QPushButton>("Delete")->click();
            chooseFile(path("slab.stl"));
            entry("FileImport")->trigger();
            readEveryMessage();
            pickFirstMesh();
            entry("Duplicate")->trigger();
            EXPECT_EQ(document.meshes().size(), 1u);
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        // The copies keep the supports of their original.
        EXPECT_EQ(rows.join(',').toStdString(),
                  "block  (supported),block  (supported),block  (supported)");
        ASSERT_EQ(toldToTheUser().size(), 1);
        EXPECT_EQ(toldToTheUser()[0].text, "The meshes do not fit on the plate together.");
    });
}

// What the window shows of its document as soon as a command has ended, before any later event:
// the title, the panel's rows and estimates, and the view.
struct Shown {
    QString title;
    QStringList rows;
    QString estimates;
    QImage view;

    static Shown now()
    {
        Shown shown{zoQ::MainWindow::get()->windowTitle(),
                    {},
                    child<QLabel>("Estimates")->text(),
                    zoQ::MainWindow::get()->findChild<zoQ::GLWidget*>()->grabFramebuffer()};
        auto* list = child<QListWidget>("Meshes");
        for (int i = 0; i < list->count(); ++i)
            shown.rows << list->item(i)->text();
        return shown;
    }
};

TEST_F(Desktop, ADroppedDocumentIsShownAsTheSameDocumentOpenedByTheMenu)
{
    inChildProcess([&] {
        Shown opened, dropped;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("plate.3ld"));
            entry("FileSaveAs")->trigger();
            chooseFile(path("plate.3ld"));
            entry("FileOpen")->trigger();
            opened = Shown::now();
            // What a drop that showed nothing new would leave in sight.
            entry("Duplicate")->trigger();
            child<QPushButton>("Slice")->click();
            QApplication::processEvents();
            discardWhenAsked();
            sendDrop({path("plate.3ld")});
            dropped = Shown::now();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_EQ(dropped.title.toStdString(), opened.title.toStdString());
        EXPECT_EQ(dropped.rows.join(',').toStdString(), opened.rows.join(',').toStdString());
        EXPECT_EQ(dropped.estimates.toStdString(), opened.estimates.toStdString());
        EXPECT_TRUE(dropped.view == opened.view);
    });
}

// Scripts whose start-up calls the initialisation callback twice.
class TwiceInitialisedApp : public DrivenApp {
public:
    using VeldtApp::updateTimer;

    void onInit() override
    {
        runLua(R"(
            local initialize = zoSRV.getRegistryValue("zo.veldt.initialize")
            zoSRV.setRegistryValue("zo.veldt.initialize", function(ready)
                initialize(function() ready() ready() end)
            end)
        )");
        DrivenApp::onInit();
    }
};

TEST_F(Desktop, TheViewMenuTurnsTheLooksOnAndOffAndTheMeshUnderThePointerGlows)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            drop({path("block.stl")});
            discardWhenAsked();
            zoQ::MainWindow* window = zoQ::MainWindow::get();
            auto* view = window->findChild<zoQ::GLWidget*>();
            const auto policy = [&] {
                // The view hands the looks on as it draws.
                view->grabFramebuffer();
                return hy::dynamicCast<zoDMG::VDTMeshDrawPolicy>(
                    window->plateView().scene()->documentDraw().getDrawPolicy(
                        typeid(zoDMG::VDTMeshDraw)));
            };
            const struct {
                const char* entry;
                std::function<bool(const zoDMG::VDTMeshDrawPolicy&)> isOn;
            } looks[] = {
                {"Show Overhangs", &zoDMG::VDTMeshDrawPolicy::showOverhangs},
                {"Show Mesh Errors", &zoDMG::VDTMeshDrawPolicy::showErrorsMode},
                {"Wireframe", &zoDMG::VDTMeshDrawPolicy::wireframeMode},
            };
            for (const auto& [name, isOn] : looks) {
                QAction* toggle = entry(name);
                ASSERT_TRUE(toggle->isCheckable()) << name;
                toggle->trigger();
                EXPECT_TRUE(isOn(*policy())) << name;
                toggle->trigger();
                EXPECT_FALSE(isOn(*policy())) << name;
            }

            // A new document's meshes are drawn with a new policy, which takes the looks too.
            entry("Wireframe")->trigger();
            entry("FileNew")->trigger();
            settle();
            EXPECT_TRUE(policy()->wireframeMode());
            EXPECT_FALSE(policy()->showErrorsMode());
            entry("Wireframe")->trigger();

            drop({path("block.stl")});
            discardWhenAsked();
            runLua(R"(zoSRV.getRegistryValue("zo.clearAllSelections")())");
            const QPoint on = pointOnMesh();
            ASSERT_FALSE(on.isNull()) << "the mesh is not in view";
            zoDMG::CandidateSet& candidates = window->plateView().scene()->candidates();
            mouseTo(view, QEvent::MouseMove, {2, 2}, Qt::NoButton, Qt::NoButton);
            EXPECT_TRUE(candidates.empty());
            mouseTo(view, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
            EXPECT_EQ(candidates.items().size(), 1u);
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(view, &leave);
            EXPECT_TRUE(candidates.empty());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, ASecondInitialisationFindsNoSplashAndConnectsTheUpdateTimerOnce)
{
    inChildProcess([&] {
        TwiceInitialisedApp app;
        app.drive = [&] {
            publishRecorder();
            runLua(R"(zoSRV.setRegistryValue("zo.halyard.checkUpdate", function()
                zoSRV.getRegistryValue("test.record")("check")
            end))");
            zoQ::TourDialog::get()->hide();
            EXPECT_TRUE(zoQ::MainWindow::get()->isVisible());
            QTimer* timer = app.updateTimer();
            ASSERT_TRUE(timer);
            ASSERT_TRUE(timer->isActive());
            // One tick, as the timer gives it: each connection would check once.
            QMetaObject::invokeMethod(timer, "timeout");
            EXPECT_EQ(recorded().join(",").toStdString(), "check");
            EXPECT_FALSE(timer->isActive());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

double publishedScale()
{
    const auto capabilities =
        zoQ::getRegistryValue("zo.NativeUI.deviceCapabilities").as<hy::Reference<zoPLST::Item>>();
    return zoPLST::ConstValue(capabilities)["screenScaleFactor"].asDouble(0);
}

TEST_F(Desktop, AMoveToAScreenOfAnotherScaleReachesTheResources)
{
    inChildProcess([&] {
        // Every screen of this run is drawn at twice its logical size.
        qputenv("QT_SCALE_FACTOR", "2");
        DrivenApp app;
        app.drive = [&] {
            const zoRES::Loader* loader = zoSupport::ci().find<zoRES::Loader>();
            ASSERT_TRUE(loader);
            EXPECT_EQ(publishedScale(), 2);
            EXPECT_EQ(loader->getScreenScale(), 2);

            // As a screen of scale 1 left it, with the resources' scale read then.
            auto capabilities = hy::make<zoPLST::Dictionary>();
            capabilities->insert("os", zoPLST::toItem("osx"));
            capabilities->insert("screenScaleFactor", zoPLST::toItem(1.0));
            zoQ::setRegistryValue("zo.NativeUI.deviceCapabilities",
                                  hy::Reference<zoPLST::Item>(capabilities));
            zoSupport::broadcast(zoSupport::DeviceCapabilitiesMsg());
            ASSERT_EQ(loader->getScreenScale(), 1);

            // The window arrives on this screen, as Qt tells it.
            QWindow* window = zoQ::MainWindow::get()->windowHandle();
            Q_EMIT window->screenChanged(window->screen());
            EXPECT_EQ(publishedScale(), 2);
            EXPECT_EQ(loader->getScreenScale(), 2);
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

// Takes the addresses that the desktop would open.
class AddressCatcher : public QObject {
    Q_OBJECT

public:
    QStringList opened;

public Q_SLOTS:
    void open(const QUrl& address) { opened << address.toString(); }
};

TEST_F(Desktop, TheServicesViewHandsOnlyWebAddressesToTheDesktop)
{
    inChildProcess([&] {
        DrivenApp app;
        AddressCatcher catcher;
        bool followed = false;
        for (const char* scheme : {"http", "https", "file", "mailto", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        app.drive = [&] {
            QFile page(path("start.html"));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write("<html><body>materials</body></html>");
            page.close();
            const QUrl start = QUrl::fromLocalFile(path("start.html"));
            whenModal<zoQ::ServicesView>([&](zoQ::ServicesView* view) {
                QWebView* web = view->webView();
                // The page itself, other schemes and a blank page leave the view as it is.
                for (const QUrl& address :
                     {start, QUrl("about:blank"), QUrl::fromLocalFile("/etc/hosts"),
                      QUrl("mailto:someone@example.com"), QUrl("ftp://files.example/x"),
                      QUrl("javascript:alert(1)")}) {
                    Q_EMIT web->urlChanged(address);
                    EXPECT_TRUE(view->isVisible()) << address.toString().toStdString();
                }
                EXPECT_TRUE(catcher.opened.isEmpty());
                Q_EMIT web->urlChanged(QUrl("https://shop.example/cart"));
            });
            followed = zoQ::showServiceMaterials(start.toString());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_TRUE(followed);
        EXPECT_EQ(catcher.opened.join(','), "https://shop.example/cart");
    });
}

TEST_F(Desktop, AnInputFormTakesTheFirstFieldOfAnIdAndLeavesNoDialog)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            publishRecorder();
            whenModal<zoQ::GenericInputDialog>([](zoQ::GenericInputDialog* dialog) {
                EXPECT_EQ(dialog->findChildren<QWidget*>("size").size(), 1);
                EXPECT_TRUE(dialog->findChild<QCheckBox*>("size"));
                dialog->accept();
            });
            runLua(R"(
                local values = zoSRV.getRegistryValue("zo.showDebugInputDialog")({
                    {type = "CheckBox", id = "size", label = "Large", default = true},
                    {type = "LineEditBox", id = "size", label = "Size", default = "12"},
                    {type = "ComboBox", id = "colour", label = "Colour", default = "red",
                     options = {"blue", "red"}},
                })
                local record = zoSRV.getRegistryValue("test.record")
                record(type(values.size) .. " " .. tostring(values.size))
                record(values.colour)
            )");
            EXPECT_EQ(recorded().join(','), "boolean true,red");
            EXPECT_TRUE(zoQ::MainWindow::get()->findChildren<zoQ::GenericInputDialog*>().isEmpty());

            // Without fields the form is empty, not a fault.
            whenModal<zoQ::GenericInputDialog>(
                [](zoQ::GenericInputDialog* dialog) { dialog->reject(); });
            runLua(R"(zoSRV.getRegistryValue("test.record")(
                tostring(zoSRV.getRegistryValue("zo.showDebugInputDialog")(nil))))");
            EXPECT_EQ(recorded().last().toStdString(), "nil");
            EXPECT_TRUE(zoQ::MainWindow::get()->findChildren<zoQ::GenericInputDialog*>().isEmpty());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, VersionRowsShowOnlyWhatTheBuildTells)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            using Info = std::function<hy::Reference<zoPLST::Item>()>;
            const auto dictionary = [](std::vector<std::pair<const char*, zoPLST::Value>> items) {
                auto info = hy::make<zoPLST::Dictionary>();
                for (auto& [key, value] : items)
                    info->insert(key, value.item());
                return hy::Reference<zoPLST::Item>(info);
            };
            const struct {
                const char* what;
                Info info;
                const char* buildNumber;
                const char* commit;
            } cases[] = {
                {"nothing", [] { return hy::Reference<zoPLST::Item>(); }, "", ""},
                {"a number alone", [] { return zoPLST::toItem(7.0); }, "", ""},
                {"no fields", [&] { return dictionary({}); }, "", ""},
                {"a commit alone",
                 [&] {
                     return dictionary({{"commitID", zoPLST::toItem("c0ffee")}});
                 },
                 "", "c0ffee"},
                {"a number as text",
                 [&] {
                     return dictionary({{"buildNo", zoPLST::toItem("12")}});
                 },
                 "", ""},
                {"both",
                 [&] {
                     return dictionary({{"buildNo", zoPLST::toItem(42.0)},
                                        {"commitID", zoPLST::toItem("abc123")}});
                 },
                 "42", "abc123"},
            };
            for (const auto& testCase : cases) {
                app.addFunction("getVersionInfo",
                                [&](const zoPLST::Value&) { return testCase.info(); });
                QLabel buildNumber("old"), commit("old");
                zoQ::fillVersionRows(&buildNumber, &commit);
                EXPECT_EQ(buildNumber.text().toStdString(), testCase.buildNumber) << testCase.what;
                EXPECT_EQ(commit.text().toStdString(), testCase.commit) << testCase.what;
            }
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, TheProfileEditorFollowsItsPrinterUnitsAndDeletions)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            publishRecorder();
            // The scripts' own conversions, watched; saving fails on demand, deleting is recorded.
            runLua(R"(
                record = zoSRV.getRegistryValue("test.record")
                local toDisplay = zoSRV.getRegistryValue("zo.VeldtDMD.convertProfileToDisplay")
                zoSRV.setRegistryValue("zo.VeldtDMD.convertProfileToDisplay",
                    function(schema, profile, printer, units)
                        if profile.id == nil then -- a limit, not a whole profile
                            record("limit for " .. tostring(printer and printer.id))
                        end
                        return toDisplay(schema, profile, printer, units)
                    end)
                local toInternal = zoSRV.getRegistryValue("zo.VeldtDMD.convertProfileToInternal")
                zoSRV.setRegistryValue("zo.VeldtDMD.convertProfileToInternal",
                    function(...)
                        if failSave then return nil end
                        return toInternal(...)
                    end)
                zoSRV.setRegistryValue("zo.halyardDB.deleteProfile",
                    function(id) record("deleted " .. id) end)
                zoSRV.setRegistryValue("zo.halyardDB.updateProfile",
                    function(profile) record("updated " .. profile.id) end)
                schema = {{name = "count", user_name = "Count", description = "", type = "int",
                           category = "Basic", in_use = true, number_validation = {0, 5}}}
                printer = {id = "printerA", technology = "FFF"}
                materials = {{id = "m1", name = "PLA"}}
                profiles = {{id = "p1", name = "One", materials = {"m1"}, layer_height = 0.2,
                             user_profile = true, count = 3}}
                function edit()
                    local ids = zoQ.openProfilesDialog(profiles, "p1", schema, printer, materials, "m1")
                    record("ids " .. ids[1] .. "/" .. ids[2])
                end
            )");
            const auto edit = [](std::function<void(zoQ::ProfilesDialog*)> answer) {
                recorded().clear();
                whenModal<zoQ::ProfilesDialog>(std::move(answer));
                runLua("edit()");
                return recorded().join(',').toStdString();
            };

            // A whole-number row of a small span still steps by one; its limits know the printer.
            EXPECT_EQ(edit([](zoQ::ProfilesDialog* dialog) {
                          // Closed even when a check below gives up.
                          const auto close = qScopeGuard([dialog] { dialog->reject(); });
                          auto* box = dialog->findChild<QSpinBox*>("count");
                          ASSERT_TRUE(box);
                          EXPECT_EQ(box->singleStep(), 1);
                          EXPECT_EQ(box->maximum(), 5);
                          EXPECT_EQ(box->value(), 3);
                      }),
                      "limit for printerA,limit for printerA,ids p1/m1");
            // The same call again reuses the rows; a unit chosen since then makes new ones.
            EXPECT_EQ(edit([](zoQ::ProfilesDialog* dialog) { dialog->reject(); }), "ids p1/m1");
            zoQ::application()
                .getSessionProperties()
                .getPty<zoQ::StringPty>(std::string(zoQ::kUnitPropertyPrefix) + "length")
                .set("in");
            EXPECT_EQ(edit([](zoQ::ProfilesDialog* dialog) { dialog->reject(); }),
                      "limit for printerA,limit for printerA,ids p1/m1");

            // When saving fails the editor stays open.
            EXPECT_EQ(edit([](zoQ::ProfilesDialog* dialog) {
                          runLua("failSave = true");
                          dialog->findChild<QSpinBox*>("count")->setValue(4);
                          dialog->accept();
                          EXPECT_TRUE(dialog->isVisible());
                          runLua("failSave = false");
                          dialog->reject();
                      }),
                      "ids p1/m1");

            // After the last profile is deleted there is none to store or to return.
            EXPECT_EQ(edit([](zoQ::ProfilesDialog* dialog) {
                          dialog->findChild<QPushButton*>("pushButtonDelete")->click();
                          EXPECT_FALSE(
                              dialog->findChild<QWidget*>("basicDetailsWidget")->isEnabled());
                          dialog->accept();
                          EXPECT_FALSE(dialog->isVisible());
                      }),
                      "deleted p1,ids /m1");
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, ATourPageThatFailsToLoadHidesTheTourForNextTime)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            auto& showTour = zoQ::application().getSessionProperties().getPty<zoQ::BoolPty>(
                "zo.halyard.showTour");
            showTour.set(true);
            zoQ::TourDialog* tour = zoQ::TourDialog::get();
            tour->show();
            // The tour counts as modal once it has a size, which the first page gives it.
            QElapsedTimer clock;
            clock.start();
            while (QApplication::activeModalWidget() != tour && clock.elapsed() < kLongestRun / 2)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            ASSERT_EQ(QApplication::activeModalWidget(), tour);
            Q_EMIT tour->findChild<QWebView*>("webView")->loadFinished(false);
            EXPECT_FALSE(tour->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(showTour.get());
            // Closed by the page, it is not offered again.
            tour->show();
            tour->onCloseClicked();
            EXPECT_FALSE(showTour.get());
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

TEST_F(Desktop, TheProfileEditorDropsWhatAMissingScriptFunctionWouldGive)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            publishRecorder();
            whenModal<zoQ::ProfilesDialog>([](zoQ::ProfilesDialog* dialog) {
                const auto close = qScopeGuard([dialog] { dialog->reject(); });
                // Never set up before, the editor has rows of this schema.
                auto* box = dialog->findChild<QDoubleSpinBox*>("width");
                ASSERT_TRUE(box);
                EXPECT_EQ(box->maximum(), 20); // centimetres shown in millimetres
                // Without a symbol the unit is blank.
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    EXPECT_NE(label->text(), "mm");
            });
            runLua(R"(
                record = zoSRV.getRegistryValue("test.record")
                zoSRV.setRegistryValue("zo.VeldtDMD.unitSymbol", 0)
                zoSRV.setRegistryValue("zo.halyardDB.duplicateProfile", function() end)
                zoSRV.setRegistryValue("zo.halyardDB.addProfile",
                    function(profile) record("added " .. tostring(profile.id)) end)
                schema = {{name = "width", user_name = "Width", description = "", type = "double",
                           unit_type = "length", category = "Basic", in_use = true,
                           number_validation = {0, 2}}}
                profiles = {{id = "p1", name = "One", layer_height = 0.2, user_profile = true,
                             width = 1}}
                -- A printer without an id, and no profile or material chosen yet.
                function edit(profileId, materialId)
                    local ids = zoQ.openProfilesDialog(profiles, profileId, schema,
                                                       {technology = "FFF"},
                                                       {{id = "m1", name = "PLA"}}, materialId)
                    record("ids " .. ids[1] .. "/" .. ids[2])
                end
                edit("", "")
            )");
            EXPECT_EQ(recorded().join(',').toStdString(), "ids /");

            // A copy that the scripts do not make is not added.
            recorded().clear();
            whenModal<zoQ::ProfilesDialog>([](zoQ::ProfilesDialog* dialog) {
                const auto close = qScopeGuard([dialog] { dialog->reject(); });
                auto* list = dialog->findChild<QComboBox*>("comboBoxProfiles");
                ASSERT_EQ(list->count(), 1);
                auto* duplicate = dialog->findChild<QPushButton*>("pushButtonDuplicate");
                ASSERT_TRUE(duplicate->isEnabled());
                duplicate->click();
                EXPECT_EQ(list->count(), 1);
            });
            runLua("edit('p1', 'm1')");
            EXPECT_EQ(recorded().join(',').toStdString(), "ids p1/m1");
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
    });
}

// Reads what the start-up tells the user, too.
class ReadingApp : public DrivenApp {
public:
    void onInit() override
    {
        readEveryMessage();
        DrivenApp::onInit();
    }
};

void answerUnsavedChangesWithSave()
{
    whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
}

TEST_F(Desktop, SaveInTheQuitPromptSavesAndThenQuits)
{
    // Closing an untitled window: a cancelled save keeps it open, a save closes it.
    inChildProcess([&] {
        bool openAfterCancel = false;
        bool openAfterSave = true;
        DrivenApp app;
        app.drive = [&] {
            answerUnsavedChangesWithSave();
            whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            zoQ::MainWindow::get()->close();
            openAfterCancel = zoQ::MainWindow::get()->isVisible();

            answerUnsavedChangesWithSave();
            chooseFile(path("untitled.3ld"));
            zoQ::MainWindow::get()->close();
            openAfterSave = zoQ::MainWindow::get()->isVisible();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_TRUE(openAfterCancel);
        EXPECT_FALSE(openAfterSave);
    });
    EXPECT_TRUE(QFile::exists(path("untitled.3ld")));

    // Exit on a named document with changes: saved under its name, and the window closes.
    inChildProcess([&] {
        bool openAfterSave = true;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("named.3ld"));
            entry("FileSaveAs")->trigger();
            child<QPushButton>("Duplicate")->click();
            answerUnsavedChangesWithSave();
            entry("FileExit")->trigger();
            openAfterSave = zoQ::MainWindow::get()->isVisible();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_FALSE(openAfterSave);
    });
    inChildProcess([&] {
        QStringList rows;
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("named.3ld"));
            entry("FileOpen")->trigger();
            rows = meshRows();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_EQ(rows.join(',').toStdString(), "block,block");
    });
}

TEST_F(Desktop, TheTitleMarksUnsavedChangesWheneverTheQuitPromptWouldAsk)
{
    QStringList titles;
    // After each step: the title, and whether the prompt would ask.
    const auto look = [&](const char* step) {
        QApplication::processEvents();
        const QString title = zoQ::MainWindow::get()->windowTitle();
        const bool asks = zoQ::findFunction(zoQ::application(), "isDocumentModified")->call();
        EXPECT_EQ(title.endsWith('*'), asks) << step << ": " << title.toStdString();
        titles << title;
    };
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("plate.3ld"));
            entry("FileSaveAs")->trigger();
            look("saved as");
            child<QPushButton>("RotateZ")->click();
            look("turned");
            entry("Undo")->trigger();
            look("undone");
            entry("Redo")->trigger();
            look("redone");
            entry("FileSave")->trigger();
            look("saved");
            child<QPushButton>("Delete")->click();
            look("deleted");
            discardWhenAsked();
            chooseFile(path("plate.3ld"));
            entry("FileOpen")->trigger();
            look("opened");
            child<QPushButton>("RotateX")->click();
            look("turned after opening");
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_EQ(
            titles.join(" | ").toStdString(),
            "Layerdesk : plate | Layerdesk : plate* | Layerdesk : plate | Layerdesk : plate* | "
            "Layerdesk : plate | Layerdesk : plate* | Layerdesk : plate | Layerdesk : plate*");
    });
    // An untitled document has nothing to lose until it is changed, and quits without a word.
    inChildProcess([&] {
        titles.clear();
        bool closed = false;
        DrivenApp app;
        app.drive = [&] {
            look("started");
            chooseFile(path("block.stl"));
            entry("FileImport")->trigger();
            look("imported");
            entry("Undo")->trigger();
            look("undone");
            entry("Redo")->trigger();
            discardWhenAsked();
            entry("FileNew")->trigger();
            look("new");
            closed = zoQ::MainWindow::get()->close();
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_TRUE(closed);
        EXPECT_EQ(titles.join(" | ").toStdString(),
                  "Layerdesk : Untitled | Layerdesk : Untitled* | Layerdesk : Untitled | "
                  "Layerdesk : Untitled");
    });
}

TEST_F(Desktop, ADocumentNamedOnTheCommandLineIsOpenedAndTheMeshesComeIntoIt)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("small.stl").toStdString()),
                                     {{meshes::cube(), {}}}));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("doc.3ld"));
            entry("FileSaveAs")->trigger();
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
    });
    inChildProcess([&] {
        QStringList rows;
        QString title;
        ReadingApp app;
        app.drive = [&] {
            rows = meshRows();
            title = zoQ::MainWindow::get()->windowTitle();
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("doc.3ld").toStdString(), path("small.stl").toStdString()}),
                  EXIT_SUCCESS);
        EXPECT_TRUE(toldToTheUser().isEmpty()) << toldToTheUser().value(0).text.toStdString();
        EXPECT_EQ(rows.join(',').toStdString(), "block,small");
        EXPECT_EQ(title.toStdString(), "Layerdesk : doc*");
    });
}

TEST_F(Desktop, ADamagedDocumentIsToldAsAnErrorThatNamesIt)
{
    // Cut in half, empty, and bytes of no meaning.
    const char* const kDamaged[] = {"half.3ld", "empty.3ld", "noise.3ld"};
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("whole.3ld"));
            entry("FileSaveAs")->trigger();
            QFile whole(path("whole.3ld"));
            ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            QByteArray noise(4000, 0);
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            const QByteArray contents[] = {bytes.left(bytes.size() / 2), {}, noise};
            readEveryMessage();
            for (size_t i = 0; i < std::size(kDamaged); ++i) {
                const char* name = kDamaged[i];
                QFile file(path(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(contents[i]);
                file.close();
                chooseFile(file.fileName());
                entry("FileOpen")->trigger();
                // The document stays as it was.
                EXPECT_EQ(meshRows(), QStringList{"block"}) << name;
            }
        };
        EXPECT_EQ(run(app, {path("block.stl").toStdString()}), EXIT_SUCCESS);
        const QList<Told>& told = toldToTheUser();
        ASSERT_EQ(size_t(told.size()), std::size(kDamaged));
        for (size_t i = 0; i < std::size(kDamaged); ++i) {
            const char* name = kDamaged[i];
            EXPECT_EQ(told[i].title.toStdString(), "Layerdesk") << name;
            EXPECT_EQ(told[i].icon, QMessageBox::Critical) << name;
            EXPECT_THAT(told[i].text.toStdString(), HasSubstr(path(name).toStdString()));
            EXPECT_THAT(told[i].text.toStdString(), HasSubstr("damaged"));
        }
    });
}

// A printer whose bed archive unpacks beyond its bound: the document opens as before, without a
// message box, and the status bar says which archive is not drawn and why.
TEST_F(Desktop, ABedBeyondItsBoundIsToldOnTheStatusBarAndTheDocumentOpens)
{
    const std::string bomb = path("bomb.zip").toStdString();
    const std::string obj = "v -5 -5 0\nv 5 -5 0\nv 5 5 0\nf 1 2 3\n";
    const std::string zeros(3 << 20, '\0'); // bytes, that pack to a few kilobytes
    zip_t* archive = zip_open(bomb.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_TRUE(archive);
    zip_file_add(archive, "bed.obj", zip_source_buffer(archive, obj.data(), obj.size(), 0), 0);
    zip_file_add(archive, "zeros.bin", zip_source_buffer(archive, zeros.data(), zeros.size(), 0),
                 0);
    ASSERT_EQ(zip_close(archive), 0);

    saveBlockOnPrinter("setup.printerType.build_volume.bed_file_id = [[" + bomb + "]]", "bomb.3ld");

    inChildProcess([&] {
        QStringList rows;
        QString status;
        DrivenApp app;
        app.drive = [&] {
            readEveryMessage();
            chooseFile(path("bomb.3ld"));
            entry("FileOpen")->trigger();
            rows = meshRows();
            // The line comes once the view has drawn the printer.
            constexpr int kDrawnWithin = 20000; // ms, even under the sanitizers
            QElapsedTimer waited;
            waited.start();
            while (status.isEmpty() && waited.elapsed() < kDrawnWithin) {
                QApplication::processEvents(QEventLoop::AllEvents, kPollInterval);
                status = zoQ::MainWindow::get()->statusBar()->currentMessage();
            }
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_TRUE(toldToTheUser().isEmpty()) << toldToTheUser().value(0).text.toStdString();
        EXPECT_EQ(rows.join(',').toStdString(), "block");
        EXPECT_THAT(status.toStdString(),
                    testing::MatchesRegex("Warning: the bed " + bomb +
                                          " is not drawn: \"zeros.bin\" claims to unpack .*"));
    });
}

TEST_F(Desktop, RepairSaysWhatItSetRightAndWhatIsLeft)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("open.stl").toStdString()),
                                     {{meshes::withoutFirstTriangle(meshes::cube()), {}}}));
    ASSERT_FALSE(zoPRP::writeStlFile(
        hyOS::Filename(path("miswound.stl").toStdString()),
        {{meshes::moved(meshes::withFirstTriangleFlipped(meshes::cube()), 3, 0, 0), {}}}));
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            readEveryMessage();
            child<QPushButton>("Repair")->click();
            // Nothing more to set right in the mended one: nothing to say.
            auto* list = child<QListWidget>("Meshes");
            list->clearSelection();
            list->item(1)->setSelected(true);
            child<QPushButton>("Repair")->click();
            settle(3 * kPollInterval);
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("open.stl").toStdString(), path("miswound.stl").toStdString()}),
                  EXIT_SUCCESS);
        const QList<Told>& told = toldToTheUser();
        ASSERT_EQ(told.size(), 1);
        EXPECT_EQ(told[0].icon, QMessageBox::Warning);
        EXPECT_EQ(told[0].text.toStdString(),
                  "open is still not a closed solid and may not print as it looks\n"
                  "Repaired: miswound: triangles facing against their neighbours");
    });
}

TEST_F(Desktop, AResinJobKeepsItsSaveInSightAndGoesIntoAFolderChosenOrNamed)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("small.stl").toStdString()),
                                     {{meshes::box({-0.5, -0.5, 0}, {0.5, 0.5, 0.4}), {}}}));
    writeFile("jobs/kept/notes.txt", "mine");
    inChildProcess([&] {
        bool saveInSight = false;
        QStringList questions;
        DrivenApp app;
        app.drive = [&] {
            auto* printers = child<QComboBox>("Printer");
            const int resin = printers->findText("Resin printer");
            ASSERT_GE(resin, 0);
            printers->setCurrentIndex(resin);
            Q_EMIT printers->activated(resin);
            child<QPushButton>("Slice")->click();
            settle(200);
            // At the window's first size, below the job's layers.
            auto* save = child<QPushButton>("SaveJob");
            const QWidget* viewport = child("SidePanel")->parentWidget();
            saveInSight =
                viewport->rect().contains(QRect(save->mapTo(viewport, QPoint(0, 0)), save->size()));

            // Every question with a Yes is answered Yes.
            auto* answerer = new QTimer(zoQ::MainWindow::get());
            QObject::connect(answerer, &QTimer::timeout, [&] {
                auto* box = shownModal<QMessageBox>();
                if (box && box->button(QMessageBox::Yes)) {
                    questions << box->text();
                    box->button(QMessageBox::Yes)->click();
                }
            });
            answerer->start(kPollInterval);
            // A folder that is there is chosen by its name, once the user lets it be replaced.
            const auto chooseFolder = [&](const QString& name) {
                whenModal<QFileDialog>([&, name](QFileDialog* dialog) {
                    dialog->setDirectory(path("jobs"));
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
                    QMetaObject::invokeMethod(dialog, "accept");
                    // A dialog that opened the folder instead is still up.
                    QTimer::singleShot(20 * kPollInterval, [left = QPointer<QFileDialog>(dialog)] {
                        if (left && left->isVisible()) {
                            ADD_FAILURE() << "the folder was not chosen";
                            left->reject();
                        }
                    });
                });
                save->click();
            };
            chooseFolder("kept");
            const int asked = questions.size();
            chooseFolder("fresh");
            EXPECT_EQ(questions.size(), asked) << "asked about a new folder";
            discardWhenAsked();
        };
        EXPECT_EQ(run(app, {path("small.stl").toStdString()}), EXIT_SUCCESS);
        EXPECT_TRUE(saveInSight);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_THAT(questions[0].toStdString(), HasSubstr("kept already exists"));
    });
    const QStringList images{"*.png"};
    const int layers = QDir(path("jobs/fresh")).entryList(images, QDir::Files).size();
    EXPECT_GT(layers, 5);
    EXPECT_EQ(QDir(path("jobs/kept")).entryList(images, QDir::Files).size(), layers);
    EXPECT_TRUE(QFile::exists(path("jobs/kept/notes.txt")));
}

// Ended by a stop in the middle of a Save Job, as by a logout, the window clears away what the copy
// had begun: the folder that it replaces stays as it was.
TEST_F(Desktop, AStopDuringSaveJobLeavesTheOldFolderAndNothingBegun)
{
    ASSERT_FALSE(zoPRP::writeStlFile(hyOS::Filename(path("tall.stl").toStdString()),
                                     {{meshes::box({-0.5, -0.5, 0}, {0.5, 0.5, 5}), {}}}));
    writeFile("jobs/kept/layer-00000.png", "old");
    const auto begun = [&] {
        return !QDir(path("jobs")).entryList({".layers-*"}, QDir::Dirs | QDir::Hidden).isEmpty();
    };
    const pid_t window = fork();
    ASSERT_GE(window, 0);
    if (window == 0) {
        DrivenApp app;
        app.drive = [&] {
            auto* printers = child<QComboBox>("Printer");
            const int resin = printers->findText("Resin printer");
            printers->setCurrentIndex(resin);
            Q_EMIT printers->activated(resin);
            child<QPushButton>("Slice")->click();
            whenModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            whenModal<QFileDialog>([&](QFileDialog* dialog) {
                dialog->setDirectory(path("jobs"));
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("kept");
                // The stop comes once the copy has begun.
                std::thread([&] {
                    while (!begun())
                        std::this_thread::sleep_for(std::chrono::microseconds(100));
                    kill(getpid(), SIGTERM);
                }).detach();
                QMetaObject::invokeMethod(dialog, "accept");
            });
            child<QPushButton>("SaveJob")->click();
            std::fflush(stdout);
            _exit(1); // the copy was whole before the stop
        };
        run(app, {path("tall.stl").toStdString()});
        std::fflush(stdout);
        _exit(2);
    }
    int status = 0;
    waitpid(window, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_FALSE(begun());
    const auto namesIn = [&](const char* folder) {
        const auto entries = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        return QDir(path(folder)).entryList(entries).join(' ').toStdString();
    };
    EXPECT_EQ(namesIn("jobs"), "kept");
    EXPECT_EQ(namesIn("jobs/kept"), "layer-00000.png");
    QFile old(path("jobs/kept/layer-00000.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

} // namespace

#include "DesktopTest.moc"
