// The real window, driven as a user would: first start, import, supports, slice, save, and the
// document opened again. Dialogs are answered by a timer while they run.

#include "Hub/Runtime.h"
#include "Layerdesk/Dialogs/EULADialog.h"
#include "Layerdesk/Shell/MainWindow.h"
#include "Layerdesk/Shell/VeldtApp.h"
#include "Panes/GLWidget.h"
#include "Prepare/MeshFiles/MeshFile.h"
#include "Scene/Attributes/Transform.h"
#include "Scene/Document.h"
#include "Support/Meshes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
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
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>

namespace {

using testing::HasSubstr;

constexpr int kPollInterval = 50; // ms

// Waits for a modal dialog of class T and hands it to `answer`.
template <class T>
void whenModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start(kPollInterval);
}

void chooseFile(const QString& path)
{
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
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

    QString path(const char* name) const { return m_home.filePath(name); }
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

// Files dropped on the window, as a file manager sends them.
void drop(const QStringList& paths)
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
    QApplication::processEvents();
}

TEST_F(Desktop, DroppedMeshesAreImportedAndADroppedDocumentWins)
{
    QFile damaged(path("damaged.stl"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is no mesh");
    damaged.close();

    inChildProcess([&] {
        QStringList afterMeshes, afterDocument;
        QStringList messages;
        DrivenApp app;
        app.drive = [&] {
            // Every message of the scripts is read and closed.
            auto* reader = new QTimer(zoQ::MainWindow::get());
            QObject::connect(reader, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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
            whenModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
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

TEST_F(Desktop, TheViewSelectsAndDragsAMeshThroughItsRecognisers)
{
    inChildProcess([&] {
        DrivenApp app;
        app.drive = [&] {
            drop({path("block.stl")});
            // The moved mesh is not kept at the exit, also when a step below has failed.
            whenModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
            zoQ::MainWindow* window = zoQ::MainWindow::get();
            QWidget* view = window->graphicsWidget();
            zoDMD::Object* mesh = app.runtime().document().meshes().at(0);
            const auto place = [mesh] {
                return mesh->find<zoDMD::Transform>()->getObjToWorld().translation();
            };

            // A point on the mesh, well inside it, and one on nothing.
            QPoint on, off(2, 2);
            for (int y = 0; y < view->height() && on.isNull(); y += 8) {
                for (int x = 0; x < view->width() && on.isNull(); x += 8) {
                    if (window->plateView().objectAt({x, y}) &&
                        window->plateView().objectAt({x - 20, y}) &&
                        window->plateView().objectAt({x + 20, y}))
                        on = {x, y};
                }
            }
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
        DrivenApp app;
        app.drive = [&] {
            chooseFile(path("block.stl"));
            entry("FileImport")->trigger();
            entry("Duplicate")->trigger();
            rows = meshRows();
            chooseFile(path("both.stl"));
            entry("FileExportAll")->trigger();
            entry("Undo")->trigger();
            EXPECT_EQ(meshRows().size(), 1);
            entry("Redo")->trigger();
            EXPECT_EQ(meshRows().size(), 2);
            whenModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
        };
        EXPECT_EQ(run(app, {}), EXIT_SUCCESS);
        EXPECT_EQ(rows, (QStringList{"block", "block"}));
    });
    // The two bodies, as they stand on the plate, in one file.
    std::vector<zoPRP::NamedMesh> meshes;
    ASSERT_FALSE(zoPRP::readMeshFile(hyOS::Filename(path("both.stl").toStdString()), meshes));
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].mesh->triangleArray().size(), 24u);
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

TEST_F(Desktop, TheSidePanelGivesTheJobOfTheCommandLine)
{
    QByteArray panelJob;
    {
        DrivenApp app;
        app.drive = [&] {
            child<QPushButton>("Slice")->click();
            chooseFile(path("panel.gcode"));
            child<QPushButton>("SaveJob")->click();
            whenModal<QMessageBox>(
                [](QMessageBox* box) { box->button(QMessageBox::Discard)->click(); });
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

} // namespace
