#include "Keel/Net/Socket.h"
#include "Keel/OS/ProcessManager.h"
#include "Support/TemporaryDirectory.h"
#include "hyprocd/PeerOwner.h"

#include <arpa/inet.h>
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

namespace {

// Listens on a port of the local host as another user, and sends the first connection a request.
// Ends with 0 when no reply comes back.
[[noreturn]] void listenAs(uid_t user, int portPipe)
{
    if (setgid(user) != 0 || setuid(user) != 0)
        _exit(2);
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    const timeval patience{30, 0};
    setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener, 2) != 0)
        _exit(3);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const int port = ntohs(address.sin_port);
    if (write(portPipe, &port, sizeof port) != sizeof port)
        _exit(4);

    hyTCP::Socket connection(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
    connection.write(std::wstring(L"sh"));
    writeList(connection, {});
    writeList(connection, {L"-c", L"touch served"});
    int32_t reply = 0;
    _exit(connection.read(&reply, sizeof reply) ? 0 : 1);
}

} // namespace

TEST_F(Daemon, RefusesAPeerOfAnotherUserBeforeReadingARequest)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only root can listen as another user; run as root to try this case";
    constexpr uid_t kNobody = 65534;
    int portPipe[2];
    ASSERT_EQ(pipe(portPipe), 0);
    const pid_t listener = fork();
    if (listener == 0)
        listenAs(kNobody, portPipe[1]);
    close(portPipe[1]);
    int foreignPort = 0;
    ASSERT_EQ(read(portPipe[0], &foreignPort, sizeof foreignPort), int(sizeof foreignPort));
    close(portPipe[0]);

    spawn({L"--port", std::to_wstring(foreignPort)});
    EXPECT_EQ(waitForExit(), 255);
    EXPECT_EQ(directory.read("err"), "hyprocd: fatal error: The other end of port " +
                                         std::to_string(foreignPort) +
                                         " belongs to user 65534, not to user 0\n");
    int status = 0;
    ASSERT_EQ(waitpid(listener, &status, 0), listener);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the request was answered";
    EXPECT_FALSE(std::filesystem::exists(directory / "served"));
}

namespace {

using hyprocd::Endpoint;

Endpoint loopback(uint16_t port)
{
    Endpoint endpoint{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 127, 0, 0, 1}, port};
    return endpoint;
}

// As a kernel lists them: a listener of user 1001 on 127.0.0.1:40303 with two connections, one
// that user 1000 has accepted from port 33756 and one from 33757 that waits, shown as root's; and
// our end of the first. Then a dual-stack listener of user 1002 on port 59023, with a connection
// from 127.0.0.1:37136 that waits, and a wildcard IPv4 listener of user 1003 on port 8080.
constexpr const char* kTcp =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
    "timeout inode\n"
    "   0: 0100007F:9D6F 00000000:0000 0A 00000000:00000001 00:00000000 00000000  1001        0 "
    "174484 2 0000000020f7cbce 100 0 0 10 0\n"
    "   1: 0100007F:9D6F 0100007F:83DC 01 00000000:00000000 00:00000000 00000000  1000        0 "
    "174490 1 000000003c04b369 21 0 0 10 -1\n"
    "   2: 0100007F:9D6F 0100007F:83DD 01 00000000:00000000 00:00000000 00000000     0        0 "
    "0 1 000000003c04b36a 21 0 0 10 -1\n"
    "   3: 0100007F:83DC 0100007F:9D6F 01 00000000:00000000 00:00000000 00000000     0        0 "
    "174485 2 00000000b77581f5 21 0 0 10 -1\n"
    "   4: 00000000:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1003        0 "
    "174500 1 00000000b77581f6 100 0 0 10 0\n"
    "   5: 0100007F:1F90 0100007F:9000 01 00000000:00000000 00:00000000 00000000     0        0 "
    "0 1 00000000b77581f7 21 0 0 10 -1\n"
    "   6: 0100007F:ZZZZ 0100007F:9000 01 damaged\n";
constexpr const char* kTcp6 =
    "  sl  local_address                         remote_address                        st "
    "tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 00000000000000000000000000000000:E68F 00000000000000000000000000000000:0000 0A "
    "00000000:00000001 00:00000000 00000000  1002        0 168492 2 000000005122a15d 100 0 0 10 0\n"
    "   1: 0000000000000000FFFF00000100007F:E68F 0000000000000000FFFF00000100007F:9110 01 "
    "00000000:00000000 00:00000000 00000000     0        0 0 1 00000000a4e2db00 20 0 0 10 -1\n";

} // namespace

TEST(PeerOwner, ReadsTheKernelsTables)
{
    const std::vector<hyprocd::SocketEntry> entries = hyprocd::parseSocketTable(kTcp);
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].local, loopback(40303));
    EXPECT_EQ(entries[0].remote, (Endpoint{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}, 0}));
    EXPECT_EQ(entries[0].state, 0x0A);
    EXPECT_EQ(entries[0].owner, 1001u);
    EXPECT_EQ(entries[0].inode, 174484u);
    EXPECT_EQ(entries[1].remote, loopback(33756));
    EXPECT_EQ(entries[2].inode, 0u);

    const std::vector<hyprocd::SocketEntry> entries6 = hyprocd::parseSocketTable(kTcp6);
    ASSERT_EQ(entries6.size(), 2u);
    EXPECT_EQ(entries6[0].local, (Endpoint{{}, 59023}));
    EXPECT_EQ(entries6[1].local, loopback(59023));
}

TEST(PeerOwner, IsTheOwnerOfThePeersEndOrOfTheListenerItWaitsIn)
{
    std::vector<hyprocd::SocketEntry> entries = hyprocd::parseSocketTable(kTcp);
    for (const hyprocd::SocketEntry& entry : hyprocd::parseSocketTable(kTcp6))
        entries.push_back(entry);
    const struct {
        uint16_t ours, theirs;
        std::optional<uid_t> owner;
    } cases[] = {
        {33756, 40303, 1000},         // accepted: not the listener's owner, nor ours
        {33757, 40303, 1001},         // waiting: the listener's
        {33758, 40303, std::nullopt}, // no such connection
        {37136, 59023, 1002},         // waiting in a dual-stack listener
        {36864, 8080, 1003},          // waiting in a listener on every address
    };
    for (const auto& [ours, theirs, owner] : cases)
        EXPECT_EQ(hyprocd::peerOwner(entries, loopback(ours), loopback(theirs)), owner)
            << ours << " to " << theirs;
}
