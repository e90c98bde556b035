#include "Keel/Net/Socket.h"
#include "Keel/OS/ProcessManager.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>
#include <map>
#include <optional>

using Strings = std::vector<std::wstring>;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

int32_t readInteger(hyTCP::Socket& socket)
{
    int32_t value = 0;
    socket.read(&value, sizeof value);
    return value;
}

void writeList(hyTCP::Socket& socket, const Strings& list)
{
    const auto count = static_cast<int32_t>(list.size());
    socket.write(&count, sizeof count);
    for (const std::wstring& text : list)
        socket.write(text);
}

// Plays the daemon's parent.
class Daemon : public testing::Test {
protected:
    Daemon()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = std::to_wstring(ntohs(address.sin_port));

        // Accepted sockets inherit this, so that a silent daemon fails the test instead of hanging
        // it.
        const timeval patience{30, 0};
        setsockopt(m_listener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }

    ~Daemon() override
    {
        close(m_listener);
        requests.reset();
        if (m_daemon != 0) {
            EXPECT_EQ(waitForExit(), 0);
        }
    }

    // Its standard output goes to the file "out" and its standard error to "err".
    void spawn(Strings arguments)
    {
        arguments.insert(arguments.begin(), {L"-c", LR"(cd "$0" && exec "$@" >out 2>err)",
                                             hyString::asIString(directory.path()),
                                             hyString::asIString(HYPROCD_PATH)});
        ASSERT_FALSE(hyOS::createProcessManager()->start(arguments, "sh", m_daemon));
    }

    void connect(const std::wstring& option = L"--port")
    {
        listen(m_listener, 2);
        spawn({option, port});
        for (auto* connection : {&requests, &reports})
            connection->emplace(accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC))
                .setThrowMode(true);
    }

    int waitForExit()
    {
        int status = 0;
        waitpid(std::exchange(m_daemon, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    // Returns the reply's error number.
    int request(const std::wstring& path, const Strings& arguments, const Strings& environment = {})
    {
        requests->write(path);
        writeList(*requests, environment);
        writeList(*requests, arguments);
        return readInteger(*requests);
    }

    int start(const std::wstring& path, const Strings& arguments, const Strings& environment = {})
    {
        EXPECT_EQ(request(path, arguments, environment), 0);
        return readInteger(*requests);
    }

    int exitCodeOf(int processId)
    {
        while (m_exitCodes.count(processId) == 0) {
            const int ended = readInteger(*reports);
            m_exitCodes[ended] = readInteger(*reports);
        }
        return m_exitCodes[processId];
    }

    size_t reportCount() const { return m_exitCodes.size(); }

    TemporaryDirectory directory;
    std::wstring port;
    std::optional<hyTCP::Socket> requests, reports;

private:
    int m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int m_daemon = 0;
    std::map<int, int> m_exitCodes;
};

} // namespace

TEST_F(Daemon, RefusesToBeRunByHand)
{
    for (const Strings& arguments :
         {Strings{}, {L"--port"}, {L"5000"}, {L"x", L"--port"}, {L"--port", L"1", L"2"}}) {
        spawn(arguments);
        EXPECT_EQ(waitForExit(), 255);
        EXPECT_EQ(directory.read("out"), "hyprocd - Corvel Systems Process Daemon\n"
                                         "This program is not intended to be run directly.\n");
    }
}

TEST_F(Daemon, FailsWhenNobodyListens)
{
    spawn({L"--port", port});
    EXPECT_EQ(waitForExit(), 255);
    EXPECT_THAT(directory.read("err"), StartsWith("hyprocd: fatal error: Cannot connect"));
}

TEST_F(Daemon, ReportsEveryProgramWithItsExitCode)
{
    connect(L"x");
    std::map<int, int> expected{{start(L"/bin/true", {}), 0},
                                {start(L"sh", {L"-c", L"kill -KILL $$"}), -1}};
    for (int code = 1; code <= 30; ++code)
        expected[start(L"/bin/sh", {L"-c", L"sleep 0.1; exit " + std::to_wstring(code)})] = code;
    for (const auto& [processId, code] : expected)
        EXPECT_EQ(exitCodeOf(processId), code);
}

TEST_F(Daemon, AnswersAMissingProgramWithAnErrorAndGoesOn)
{
    connect();
    EXPECT_EQ(request(L"/no/such/program; true", {}), ENOENT);
    std::wstring message;
    requests->read(message);
    EXPECT_THAT(hyString::asUTF8(message), HasSubstr("/no/such/program"));

    EXPECT_EQ(exitCodeOf(start(L"sh", {L"-c", L"exit 3"})), 3);
    EXPECT_EQ(reportCount(), 1u);
}

TEST_F(Daemon, KeepsTheEnvironmentForLaterPrograms)
{
    connect();
    exitCodeOf(start(L"true", {}, {L"FIRST=old", L"NOT_AN_ASSIGNMENT", L"FIRST=a=\u00e9"}));
    exitCodeOf(start(L"printenv", {L"FIRST", L"SECOND"}, {L"SECOND=b c"}));
    EXPECT_EQ(directory.read("out"), "a=\xc3\xa9\nb c\n");
}

TEST_F(Daemon, ProgramsInheritNoBlockedSignalsAndNoConnectionsAndOutliveIt)
{
    connect();
    const int interrupted = start(L"sleep", {L"20"});
    const int survivor = start(L"sleep", {L"20"});
    // Once the shell runs, its start is complete. It looks at itself with built-in commands only,
    // as it blocks signals while it starts another program.
    const wchar_t* kInspect = LR"(
        while read -r line; do case $line in SigBlk*) echo "$line";; esac; done </proc/$$/status
        for descriptor in /proc/$$/fd/*; do [ -S "$descriptor" ] && echo "socket"; done; true)";
    EXPECT_EQ(exitCodeOf(start(L"sh", {L"-c", kInspect})), 0);
    EXPECT_EQ(directory.read("out"), "SigBlk:\t0000000000000000\n");
    kill(interrupted, SIGUSR1);
    EXPECT_EQ(exitCodeOf(interrupted), -1);

    requests.reset();
    EXPECT_EQ(waitForExit(), 0);
    EXPECT_THROW(readInteger(*reports), hyUtil::Error);
    EXPECT_EQ(kill(survivor, SIGKILL), 0);
    EXPECT_EQ(directory.read("err"), "");
}

TEST_F(Daemon, AClosedReportConnectionIsAFatalErrorAndNotASignal)
{
    connect();
    reports.reset();
    const auto startManyPrograms = [&] {
        for (int i = 0; i < 1000; ++i)
            start(L"true", {});
    };
    ASSERT_THROW(startManyPrograms(), hyUtil::Error);
    EXPECT_EQ(waitForExit(), 255);
    EXPECT_THAT(directory.read("err"), StartsWith("hyprocd: fatal error: "));
}
