/*
 * Exercises file names, reading, writing, listing and deleting against a real file system, each
 * test in a temporary directory of its own. Error results convert to true when something failed,
 * so calls chained with || stop at the first failure and a single check covers the chain. Some
 * tests change state of the whole process, such as the file size limit, a signal handler, the
 * umask or TMPDIR, and put it back or clear it before they end.
 */
#include "Keel/OS/AtomicFile.h"
#include "Keel/OS/DirectoryIterator.h"
#include "Keel/OS/FileBytes.h"
#include "Keel/OS/ReadFiles.h"
#include "Support/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

using namespace hyOS;
using testing::ElementsAre;
using testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// Keeps the order in which the iterator gives the entries, so that tests can check that order.
// Directories are marked with a slash at the end.
std::vector<std::wstring> namesIn(const Filename& directory)
{
    std::vector<std::wstring> names;
    for (const auto& entry : DirectoryIterator(directory))
        names.push_back(entry.path.basename() + (entry.isDirectory ? L"/" : L""));
    return names;
}

// Makes the disk seem full after a few bytes of any file.
class FullDisk {
public:
    // Lowers only the soft limit. The hard limit stays as it was, because a process without
    // privileges could not raise it again in the destructor.
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        const rlimit tiny{4, m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk()
    {
        // The limit goes back first. With the old handler in place and the limit still low, a
        // write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_usual;
    // A write beyond the limit raises SIGXFSZ, which ends the process by default; once ignored,
    // the write fails with an error instead. As a member initializer this runs before the
    // constructor's body, so the signal is ignored before the limit drops.
    void (*m_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

} // namespace

TEST(Filename, SplitsIntoItsParts)
{
    // The suffix starts after the last dot of the base name: "båt.v2.stl" gives "båt.v2" and
    // "stl". A dot in the directory or at the start of the base name begins no suffix, and a slash
    // at the end is dropped.
    const struct {
        const wchar_t *name, *directory, *base, *trunk, *suffix;
    } cases[] = {
        {L"/models/b\u00e5t.v2.stl", L"/models", L"b\u00e5t.v2.stl", L"b\u00e5t.v2", L"stl"},
        {L"a.d/plain", L"a.d", L"plain", L"plain", L""},
        {L"a/b/", L"a", L"b", L"b", L""},
        {L".hidden", L"", L".hidden", L".hidden", L""},
        {L"", L"", L"", L"", L""},
    };
    for (const auto& [name, directory, base, trunk, suffix] : cases) {
        const Filename file(name);
        EXPECT_THAT((std::vector{file.name(), file.dirname(), file.basename(), file.baseTrunk(),
                                 file.baseSuffix()}),
                    ElementsAre(name, directory, base, trunk, suffix));
    }
    EXPECT_THAT(Filename("/a//b/").components(), ElementsAre(L"a", L"b"));
}

TEST(Filename, JoinsWithOneSeparator)
{
    const wchar_t* cases[][3] = {{L"a", L"b", L"a/b"},
                                 {L"a/", L"/b", L"a/b"},
                                 {L"/", L"b", L"/b"},
                                 {L"", L"b", L"b"},
                                 {L"a", L"", L"a"}};
    for (const auto& [head, tail, joined] : cases)
        EXPECT_EQ(Filename::join(head, tail), joined);
}

TEST(File, ReadsBackWhatWasWrittenAndAppended)
{
    const TemporaryDirectory directory;
    // Zero bytes and a line end of two characters would show a text conversion or a stop at the
    // first zero.
    const std::string large = std::string(200'000, '\0') + "\r\n";
    File file(directory / "data");
    ASSERT_FALSE(file.open(File::Mode::Write) || file.write(large.data(), large.size()) ||
                 file.open(File::Mode::Append) || file.write("end", 3) || file.close());

    std::string bytes;
    EXPECT_FALSE(readFile(file.filename(), bytes));
    EXPECT_EQ(bytes, large + "end");

    char tail[4];
    // Past the large part only the 3 bytes of "end" are left, so asking for 4 must report the end
    // of the stream.
    ASSERT_FALSE(file.open(File::Mode::Read) || file.seek(large.size()));
    EXPECT_EQ(file.readExactly(tail, sizeof tail).num(), IOStream::kEndOfStream);
    EXPECT_TRUE(readFile(directory.path(), bytes));
    EXPECT_EQ(readFile(directory / "none", bytes).message(),
              "Cannot read " + directory / "none" + ": No such file or directory");
}

// Another program changes the file once the first piece of it has been read, as one that saves over
// it would. `change` is given the file's name.
class ChangedWhileRead : public File {
public:
    ChangedWhileRead(const Filename& name, std::function<void(const Filename&)> change)
        : File(name), m_change(std::move(change))
    {}

    hyUtil::Error read(void* data, size_t size, size_t* count) override
    {
        // Bounds the first read, so that the change falls between two reads however much the
        // caller asks for at once.
        constexpr size_t kFirstPiece = 4096; // bytes
        if (!m_change)
            return File::read(data, size, count);
        hyUtil::Error error = File::read(data, std::min(size, kFirstPiece), count);
        // Empties m_change before calling it, so the change happens once and later reads go
        // straight to File::read.
        std::exchange(m_change, nullptr)(filename());
        return error;
    }

private:
    std::function<void(const Filename&)> m_change;
};

TEST(FileBytes, TellAFileCutShortWhileItIsReadAndKeepWhatWasRead)
{
    const TemporaryDirectory directory;
    // Large enough for memory in huge pages.
    const std::string large = std::string(3 << 20, 'x') + '\0' + "end";
    const auto cutTo = [](off_t size) {
        return [size](const Filename& name) { ASSERT_EQ(truncate(name.utf8().c_str(), size), 0); };
    };
    const auto append = [](const Filename& name) {
        File file(name);
        ASSERT_FALSE(file.open(File::Mode::Append) || file.write("more", 4) || file.close());
    };
    // An empty third entry means that an error is expected. The cuts lie on both sides of the 4096
    // bytes read first: 1000 is within them, 100'000 after them but far below the full size of 3
    // MiB and 4 bytes. A file that has grown gives its former content without "more".
    const std::tuple<const char*, std::function<void(const Filename&)>, std::string> cases[] = {
        {"cut within what was read", cutTo(1000), ""},
        {"cut after it", cutTo(100'000), ""},
        {"emptied", cutTo(0), ""},
        {"grown", append, large},
        {"kept", [](const Filename&) {}, large}};
    for (const auto& [change, changing, expected] : cases) {
        ASSERT_FALSE(writeFile(directory / "model", large));
        ChangedWhileRead file(directory / "model", changing);
        FileBytes bytes;
        ASSERT_FALSE(file.open(File::Mode::Read));
        const hyUtil::Error error = bytes.read(file);
        if (expected.empty())
            EXPECT_EQ(error.message(), directory / "model" + " was cut short while it was read")
                << change;
        else
            EXPECT_TRUE(!error && bytes.bytes() == expected) << change << ": " << error.message();
        // What was read stays, whatever happens to the file.
        ASSERT_EQ(truncate((directory / "model").c_str(), 0), 0);
        // Bytes that were merely mapped from the file would be lost by the cut to 0. After a
        // failed read this also checks that nothing was kept.
        EXPECT_EQ(bytes.bytes(), expected) << change;
    }

    FileBytes file;
    ASSERT_FALSE(writeFile(directory / "empty", ""));
    ASSERT_FALSE(file.read(directory / "empty"));
    EXPECT_TRUE(file.bytes().empty());
    // A pipe tells no size, and is read to its end.
    ASSERT_EQ(mkfifo((directory / "pipe").c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread of
    // its own. Its close gives the reader the end of the data.
    std::thread writer([&] {
        File pipe(directory / "pipe");
        EXPECT_FALSE(pipe.open(File::Mode::Write) || pipe.write("piped", 5) || pipe.close());
    });
    EXPECT_FALSE(file.read(directory / "pipe"));
    writer.join();
    EXPECT_EQ(file.bytes(), "piped");

    EXPECT_TRUE(file.read(directory.path()));
    std::string bytes;
    EXPECT_EQ(file.read(directory / "none").message(),
              readFile(directory / "none", bytes).message());
    // The object held "piped" before the two failed reads, so a failure must drop the earlier
    // content.
    EXPECT_TRUE(file.bytes().empty());
}

// By whatever name it is read or looked for, and when the process writes it again, but not once
// another file has taken its place, even one in the same inode.
TEST(ReadFiles, AFileReadIsKnownByAnyNameAndTheProcesssOwnAreLeftOut)
{
    const TemporaryDirectory directory;
    std::string bytes;
    const auto read = [&](const Filename& name) {
        ASSERT_FALSE(readFile(name, bytes)) << name.utf8();
    };
    // False both for a name without an identity, such as "missing", and for a file that has not
    // been read.
    const auto wasRead = [](const Filename& name) {
        const auto identity = identityOf(name);
        return identity && hasBeenRead(*identity);
    };
    for (const char* name : {"model", "unread", "replaced", "deleted", "own", "folder/inside"})
        directory.write(name, name);
    // The target is relative and so is looked up in the link's own directory.
    fs::create_symlink("model", directory / "link");
    fs::create_hard_link(directory / "model", directory / "hard");

    read(directory / "link");
    read(directory / "replaced");
    // The process itself writes over a file it has read, and the name must still count as read
    // afterwards.
    ASSERT_FALSE(writeFile(directory / "replaced", "another file"));
    read(directory / "deleted");
    // Removing the file frees its inode, which the file system may give to "new" at once. The
    // inode number alone therefore cannot tell whether a file was read.
    fs::remove(directory / "deleted");
    directory.write("new", "in the inode that was freed");
    // Marked before it is read, so that this read leaves no trace.
    markAsOwn(directory / "own");
    read(directory / "own");
    EXPECT_TRUE(readFile(directory / "folder", bytes));

    for (const char* name : {"model", "link", "hard", "folder/../model", "replaced"})
        EXPECT_TRUE(wasRead(directory / name)) << name;
    for (const char* name : {"unread", "new", "own", "folder", "missing"})
        EXPECT_FALSE(wasRead(directory / name)) << name;

    // The mark is the file's, not its name's.
    ASSERT_FALSE(writeFile(directory / "own", "written again"));
    // writeFile has put another file under the name, without the mark, so this read counts.
    read(directory / "own");
    EXPECT_TRUE(wasRead(directory / "own"));
}

TEST(File, ListsInOrderAndDeletesTreesWithoutFollowingLinks)
{
    const TemporaryDirectory directory;
    for (const char* name : {"tree/b", "tree/a/deep", "tree/C", "kept/file"})
        directory.write(name, "12345");
    fs::create_directory_symlink(directory / "kept", directory / "tree/link");
    // Capitals come before small letters, as in their character codes. The link is listed as a
    // directory because its target is one.
    EXPECT_THAT(namesIn(directory / "tree"), ElementsAre(L"C", L"a/", L"b", L"link/"));

    const File tree(directory / "tree");
    EXPECT_FALSE(tree.deleteSelf());
    std::vector<Filename> entries;
    EXPECT_EQ(tree.readDir(entries).num(), File::kCannotListDirectory);
    FileStatus status;
    // A missing file is no error for query, which reports it through `exists`.
    EXPECT_FALSE(tree.query(status) || status.exists);
    // The deleted tree held a link to "kept", and the file there must have survived.
    EXPECT_FALSE(File(directory / "kept/file").query(status));
    EXPECT_TRUE(status.isFile && status.size == 5);
}

TEST(File, ATemporaryDirectoryIsNewAndOnlyItsOwnerMayEnterIt)
{
    const TemporaryDirectory directory;
    setenv("TMPDIR", directory.path().c_str(), 1);
    // Not even a umask that lets everyone in.
    const mode_t umaskBefore = umask(0);
    Filename made[2];
    for (Filename& name : made)
        EXPECT_FALSE(createTmpDirectory(name));
    umask(umaskBefore);
    unsetenv("TMPDIR");

    EXPECT_NE(made[0].utf8(), made[1].utf8());
    for (const Filename& name : made) {
        EXPECT_EQ(fs::path(name.utf8()).parent_path(), directory.path());
        struct stat info;
        ASSERT_EQ(stat(name.utf8().c_str(), &info), 0) << name.utf8();
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type and keeps the permissions with the setuid, setgid and
        // sticky bits.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        EXPECT_EQ(info.st_uid, getuid());
    }
}

TEST(AtomicFile, LeavesTheOldFileUnlessCommitted)
{
    const TemporaryDirectory directory;
    const std::string path = directory.write("job", "old");
    // The temporary object ends with this statement without a commit, so "job" must still hold
    // "old" at the end of the test.
    EXPECT_FALSE(AtomicFile(path).write(std::string(100'000, 'x')));

    // The limit lasts only for this call, and the message is made before it is lifted.
    const auto writeOnFullDisk = [&](const std::string& name, size_t size) {
        const FullDisk fullDisk;
        return writeFile(name, std::string(size, 'x')).message();
    };
    // Both sizes exceed the 4 bytes that FullDisk allows, and the names cover a file that exists
    // and one that does not.
    for (size_t size : {10, 100'000}) {
        for (const std::string& name : {path, directory / "new"})
            EXPECT_THAT(writeOnFullDisk(name, size), StartsWith("Cannot write " + name + ": "));
    }
    EXPECT_TRUE(writeFile(directory / "no/folder", "x"));
    EXPECT_TRUE(writeFile(directory.path(), "x"));
    EXPECT_EQ(directory.read("job"), "old");
    // Neither "new" nor any working file may be left by the failed writes.
    EXPECT_THAT(namesIn(directory.path()), ElementsAre(L"job"));
}

TEST(AtomicFile, KeepsLinksPermissionsAndDevices)
{
    const TemporaryDirectory directory;
    const std::string path = directory.write("private", "old");
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(path, ownerOnly);
    fs::create_symlink(path, directory / "link");

    // Writing through the link must change its target and leave the link a link, with the target's
    // permissions kept.
    EXPECT_FALSE(writeFile(directory / "link", "new"));
    EXPECT_EQ(directory.read("private"), "new");
    EXPECT_EQ(fs::status(path).permissions(), ownerOnly);
    EXPECT_THAT(namesIn(directory.path()), ElementsAre(L"link", L"private"));
    // A device is its own working file, since replacing it would put an ordinary file in its
    // place.
    EXPECT_EQ(AtomicFile("/dev/null").workingName().utf8(), "/dev/null");
}
