/*
 * Runs a whole application in each test and checks which hooks it calls, how it ends and what its
 * functions do. The subclass notes the hooks as they come, and its start-up hook posts a timer, so
 * that a test's own code runs inside the event loop. After that code the run asks to exit, which
 * closes the main window; a window that refuses the close keeps the run alive. Expectations inside
 * the loop work on the live application, and those after it on what was recorded. Switches on the
 * test application must be set before the run starts.
 */
#include "Panes/Application.h"

#include "Hub/Runtime.h"
#include "Panes/Translator.h"
#include "Scriptwire/Scriptwire.h"
#include "Trellis/PropertyList/Convert.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Refuses as many closes as it is told to.
class Window : public QWidget {
public:
    int refusals = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refusals > 0) {
            --refusals;
            // An ignored close event leaves the window open, which is how the application learns
            // of the refusal.
            event->ignore();
        } else {
            event->accept();
        }
    }
};

// Its members are the test's switches and its record of the run. A failed document load is counted
// apart and does not appear among the calls.
class TestApp : public zoQ::Application {
public:
    explicit TestApp(const QString& sessionFile)
        : Application("PanesTest", {std::string(), sessionFile, {}})
    {}

    std::vector<std::string> calls;
    bool failInCreateUI = false;
    bool acceptTerms = true;
    int refusals = 0;
    // Runs in the event loop; the run then ends unless `keepRunning`.
    std::function<void()> work;
    // When this is set, the work must see to it that requestExit is called, or the run does not
    // return.
    bool keepRunning = false;
    int loadFailures = 0;
    QString loadFailure;
    // Null until the UI is created and dangling once it is destroyed, so tests may use it only
    // from within the work.
    Window* window = nullptr;

    void onConfigureQtApp() override { calls.push_back("configure"); }
    QTranslator* onCreateLanguageTranslator() override
    {
        calls.push_back("translator");
        return nullptr;
    }
    QSplashScreen* onCreateSplashScreen(bool& shown) override
    {
        calls.push_back("splash");
        shown = false;
        return nullptr;
    }
    bool onCreateUI() override
    {
        // Noted before the throw, so a failing start still shows that the hook was reached.
        calls.push_back("createUI");
        if (failInCreateUI)
            throw std::runtime_error("no window today");
        window = new Window;
        // Copied once, here; a later change to the application's own count does not reach the
        // window.
        window->refusals = refusals;
        setMainWidget(window);
        window->show();
        return true;
    }
    bool onCheckEULA() override
    {
        calls.push_back("eula");
        return acceptTerms;
    }
    void onEULARejected() override { calls.push_back("rejected"); }
    void onInit() override
    {
        calls.push_back("init");
        // A timer of zero fires once the event loop is turning, so the work and the exit request
        // happen inside the loop and not during start-up.
        QTimer::singleShot(0, [this] {
            if (work)
                work();
            if (!keepRunning)
                requestExit();
        });
    }
    void onExit() override
    {
        calls.push_back("exit");
        // close() delivers the close event before it returns, so a refusal is already known when
        // this hook ends.
        window->close();
    }
    void onDestroyUI() override
    {
        calls.push_back("destroyUI");
        // If onCreateUI threw, the pointer is still null and the delete does nothing.
        delete window;
    }
    void onDocumentLoadFailed(const QString& message) override
    {
        ++loadFailures;
        loadFailure = message;
    }
};

class ApplicationTest : public testing::Test {
protected:
    // Taken by value because argv needs writable strings that live until exec returns. The program
    // name goes in before the pointers are collected, since inserting moves the strings. For two
    // arguments argc is 3 and argv has four entries, the last being the null that ends it.
    int run(TestApp& app, std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "PanesTests");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        return app.exec(int(arguments.size()), argv.data());
    }

    QString sessionFile() const { return m_folder.filePath("Session.json"); }
    QString path(const char* name) const { return m_folder.filePath(name); }

private:
    // Each test gets its own fixture and so its own folder, which is deleted with it. Session
    // files therefore pass between runs of one test but not between tests.
    QTemporaryDir m_folder;
};

TEST_F(ApplicationTest, CallsTheHooksInTheirOrder)
{
    TestApp app(sessionFile());
    EXPECT_EQ(run(app), EXIT_SUCCESS);
    // The order is exact and complete: a hook that is added, dropped or called twice breaks this
    // list.
    EXPECT_THAT(app.calls, ElementsAre("configure", "translator", "splash", "createUI", "eula",
                                       "init", "exit", "destroyUI"));
}

TEST_F(ApplicationTest, AFailingStartUpHookEndsTheRunWithAMessage)
{
    TestApp app(sessionFile());
    app.failInCreateUI = true;
    testing::internal::CaptureStderr();
    EXPECT_NE(run(app), EXIT_SUCCESS);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, HasSubstr("no window today"));
    EXPECT_THAT(errors, HasSubstr("could not start"));
    // The steps after the failed one are skipped, but destroyUI still comes, so that hook must
    // cope with a UI that was never finished.
    EXPECT_THAT(app.calls,
                ElementsAre("configure", "translator", "splash", "createUI", "destroyUI"));
}

TEST_F(ApplicationTest, RejectedTermsEndTheRunBeforeInit)
{
    TestApp app(sessionFile());
    app.acceptTerms = false;
    // Declining the terms is a choice and not an error, hence the success code. The exit hook
    // stays out as well, because init never ran.
    EXPECT_EQ(run(app), EXIT_SUCCESS);
    EXPECT_THAT(app.calls, ElementsAre("configure", "translator", "splash", "createUI", "eula",
                                       "rejected", "destroyUI"));
}

TEST_F(ApplicationTest, AnErrorInAnEventIsReportedAndTheRunGoesOn)
{
    TestApp app(sessionFile());
    app.keepRunning = true;
    bool after = false;
    app.work = [&] {
        // Thrown from a timer of its own, the exception leaves a separate event handler after the
        // work has returned.
        QTimer::singleShot(0, [] { throw zoRFL::Exception("the handler failed"); });
        // This later timer shows that the loop survived the error, and it is also what ends the
        // run.
        QTimer::singleShot(10, [&] {
            after = true;
            app.requestExit();
        });
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(app), EXIT_SUCCESS);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("the handler failed"));
    EXPECT_TRUE(after);
}

TEST_F(ApplicationTest, ARefusedCloseCancelsTheExit)
{
    TestApp app(sessionFile());
    app.refusals = 1;
    app.keepRunning = true;
    int exits = 0;
    app.work = [&] {
        app.requestExit(); // refused: the window stays
        // Counted straight after the first request: the exit hook has already run once by the time
        // requestExit returns. The window has now used up its one refusal, so the second request
        // goes through and brings the count to 2.
        exits = int(std::count(app.calls.begin(), app.calls.end(), "exit"));
        EXPECT_TRUE(app.window->isVisible());
        app.requestExit();
    };
    EXPECT_EQ(run(app), EXIT_SUCCESS);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "exit"), 2);
}

TEST_F(ApplicationTest, TheProcessArgumentsAreTheFirstCommandLine)
{
    TestApp app(sessionFile());
    std::vector<std::string> words;
    app.work = [&] {
        const zoPLST::ConstValue parameters(
            zoQ::findFunction(app, "getAppInitParameters")->call().invoke());
        for (size_t i = 0; i < parameters["args"].size(); ++i)
            words.push_back(parameters["args"][i].asString());
        EXPECT_FALSE(app.canExecuteCommandLines() == false);
    };
    run(app, {"part.stl", "-verbose"});
    // The file name turns into an import command with an absolute path, while the option passes
    // through as it was. No part.stl is created here, so the path is built without the file having
    // to be there.
    EXPECT_THAT(words, ElementsAre("Application", "-import",
                                   QDir::current().absoluteFilePath("part.stl").toStdString(),
                                   "-verbose"));
}

TEST_F(ApplicationTest, TheRegistryCarriesValuesAndFunctions)
{
    TestApp app(sessionFile());
    app.work = [&] {
        EXPECT_FALSE(zoQ::getRegistryValue("zo.never.published"));
        zoQ::setRegistryValue("zo.test.double",
                              std::function<double(double)>([](double x) { return 2 * x; }));
        // The function comes back out of the registry by name and is called with 21, giving 2 * 21
        // = 42.
        EXPECT_EQ(zoQ::callRegistry("zo.test.double", 21.0).as<double>(), 42);

        // A script function that fails hands its error to the handler; the caller goes on.
        std::string error;
        // A failing ASSERT in here leaves the lambda only; the timer that called it still ends the
        // run.
        ASSERT_TRUE(zoLC::doString(app.runtime().lua(),
                                   "zoSRV.setRegistryValue('zo.test.fails', function() "
                                   "error('scripted failure') end)",
                                   error));
        testing::internal::CaptureStderr();
        // guarded returns false when its callable throws and reports the error on the error
        // stream, so neither failure reaches the test.
        EXPECT_FALSE(app.guarded([] { zoQ::callRegistry("zo.test.fails"); }));
        EXPECT_FALSE(app.guarded([] { zoQ::callRegistry("zo.test.missing"); }));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_THAT(errors, HasSubstr("scripted failure"));
        EXPECT_THAT(errors, HasSubstr("zo.test.missing"));

        EXPECT_EQ(zoQ::tr("VELDTQT_EULADLG_ACCEPT"), "Accept");
        // A key without a translation comes back unchanged, so it stays readable on screen.
        EXPECT_EQ(zoQ::tr("NO_SUCH_KEY_ANYWHERE"), "NO_SUCH_KEY_ANYWHERE");
    };
    EXPECT_EQ(run(app), EXIT_SUCCESS);
}

TEST_F(ApplicationTest, DocumentFunctionsSaveOpenAndKeepTheDocumentOnFailure)
{
    TestApp app(sessionFile());
    const QString saved = path("plate.3ld");
    const QString damaged = path("damaged.3ld");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is no document");
    file.close();

    app.work = [&] {
        std::string error;
        ASSERT_TRUE(zoLC::doString(app.runtime().lua(),
                                   "zoDMD.getDocument().setup = "
                                   "require('Layerdesk/Library').defaultSetup()",
                                   error))
            << error;
        // Looks the function up by name, calls it with the arguments and wraps the result, so that
        // each use can pick the type it expects.
        const auto call = [&](const char* name, auto... arguments) {
            return zoPLST::ConstValue(zoQ::findFunction(app, name)->call(arguments...).invoke());
        };
        EXPECT_FALSE(call("saveDocumentAsWithThumbSize", std::wstring(), 512, 512, false).asBool());
        EXPECT_TRUE(
            call("saveDocumentAsWithThumbSize", zoQ::asIString(saved), 512, 512, false).asBool());
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_EQ(call("getCurrentDocumentFilename").asIString(), zoQ::asIString(saved));
        // The setup assigned above changed the document, and the save must clear that mark.
        EXPECT_FALSE(call("isDocumentModified").asBool());

        // The damaged file may write to the error stream; capturing it keeps the test's output
        // quiet, and the text is not checked.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(call("openDocumentWithFilenameNoConfirm", zoQ::asIString(damaged)).asBool());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(app.loadFailures, 1);
        // The user is told which file it was.
        EXPECT_THAT(app.loadFailure.toStdString(), HasSubstr(damaged.toStdString()));
        // The failed load must not replace the open document, so the name is still that of the
        // saved file.
        EXPECT_EQ(call("getCurrentDocumentFilename").asIString(), zoQ::asIString(saved));

        EXPECT_TRUE(call("openDocumentWithFilenameNoConfirm", zoQ::asIString(saved)).asBool());
        EXPECT_EQ(app.loadFailures, 1);
    };
    EXPECT_EQ(run(app), EXIT_SUCCESS);
}

TEST_F(ApplicationTest, SessionPropertiesSurviveTheRun)
{
    {
        // The inner block ends this application before the next one is built, so the value can
        // travel only through the session file.
        TestApp app(sessionFile());
        app.work = [&] {
            app.getSessionProperties().getPty<zoQ::BoolPty>("zo.view.reversezoom").set(true);
            zoQ::findFunction(app, "writeSessionProperties")->call();
        };
        run(app);
    }
    TestApp app(sessionFile());
    // Starts as false, so the test also fails if the second run never gets to its work.
    bool reverse = false;
    app.work = [&] {
        reverse = app.getSessionProperties().getPty<zoQ::BoolPty>("zo.view.reversezoom").get();
    };
    run(app);
    EXPECT_TRUE(reverse);
}

} // namespace
