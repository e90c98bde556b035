/*
 * Drives the file cache through the objects that use it: a File names an entry, a FileWriter
 * appends pieces to it, and a FileReader follows. Data goes to a name ending in .tmp and moves to
 * the plain name after close(true); the tests compare the cache's answers with the files on disk
 * to see that happen. Apart from one test's own instance the cache is process-wide, so the fixture
 * points it at a fresh directory before each test. Later tests cover failed reads and writes,
 * refused names, leftovers and the size limit.
 */
#include "Bolt/FileCache.h"
#include "BoltFixture.h"
#include "Keel/OS/File.h"

#include <filesystem>

using namespace zoBLT;
using namespace boltTest;

namespace fs = std::filesystem;

namespace {

// The process-wide cache, in a directory of the test's own.
struct BoltCache : testing::Test {
    // The cache outlives the test, so each test must set the directory anew; the entries land in
    // BoltFileCache below it.
    BoltCache() { cache.setDir(hyString::asIString(root.path())); }

    std::string dir() const { return root / "BoltFileCache"; }
    std::string path(const std::string& name) const { return dir() + "/" + name; }
    std::string cachedPath(const std::string& name) const
    {
        return hyString::asUTF8(cache.name(name));
    }

    TemporaryDirectory root;
    FileCache& cache = FileCache::getInstance();
};

hy::Reference<hyThread::Buffer> piece(size_t size, char fill = 'x')
{
    return hy::make<hyThread::Buffer>(std::string(size, fill));
}

// Stops at the first null piece, which means either the end or nothing to read yet; callers ask
// done() to tell the two apart.
std::string readAll(FileReader& reader)
{
    std::string bytes;
    while (const auto piece = reader.readData())
        bytes += piece->view();
    return bytes;
}

} // namespace

TEST_F(BoltCache, AWrittenFileMovesToItsNameWhenItsUsersLetGo)
{
    File file("model");
    {
        auto writer = hy::make<FileWriter>(&file);
        EXPECT_EQ(cachedPath("model"), path("model.tmp"));
        EXPECT_EQ(hyString::asUTF8(cache.nameStr("model", true)), path("model.tmp"));
        writer->processData(piece(100));
        writer->processData(piece(100));
        EXPECT_EQ(cache.size("model"), 200);
        writer->close(true);
    }
    EXPECT_TRUE(file.complete());
    EXPECT_EQ(cachedPath("model"), path("model"));
    EXPECT_EQ(fs::file_size(path("model")), 200u);

    // A later reader finds it complete and reads it to its end.
    File again("model");
    FileReader reader(&again);
    EXPECT_EQ(readAll(reader), std::string(200, 'x'));
    EXPECT_TRUE(reader.done());
    EXPECT_FALSE(reader.failed());

    // An abandoned stream leaves nothing behind, and an unclosed writer counts as abandoned.
    File abandoned("abandoned"), forgotten("forgotten");
    auto writer = hy::make<FileWriter>(&abandoned);
    writer->processData(piece(10));
    writer->close(false);
    // The temporary reference to this writer goes at the end of the statement, so the writer is
    // dropped without a close().
    hy::make<FileWriter>(&forgotten)->processData(piece(10));
    EXPECT_FALSE(cache.have("abandoned"));
    EXPECT_FALSE(cache.have("forgotten"));
    EXPECT_FALSE(fs::exists(path("abandoned.tmp")));
    EXPECT_FALSE(fs::exists(path("forgotten.tmp")));
}

TEST_F(BoltCache, AReaderFollowsTheWriterAndIsDoneOnlyAfterACompleteClose)
{
    File file("stream");
    auto writer = hy::make<FileWriter>(&file);
    auto reader = hy::make<FileReader>(&file);
    EXPECT_FALSE(reader->readData()); // nothing written yet
    writer->processData(piece(20000, 'a'));
    // A read returns at most 16384 bytes, so 20000 come as 16384 and 3616.
    EXPECT_EQ(reader->readData()->size(), 16384u);
    EXPECT_EQ(reader->readData()->size(), 20000u - 16384u);
    EXPECT_FALSE(reader->readData());
    EXPECT_FALSE(reader->done());
    writer->processData(piece(5, 'b'));
    writer->close(true);
    EXPECT_EQ(reader->readData()->view(), "bbbbb");
    EXPECT_FALSE(reader->readData());
    EXPECT_TRUE(reader->done());

    // A reader whose writer gave up never becomes done, nor one that comes after.
    File cut("cut");
    auto cutWriter = hy::make<FileWriter>(&cut);
    // One reader is opened before the writer gives up and one after it; neither may take the cut
    // file for a whole one.
    FileReader during(&cut);
    cutWriter->processData(piece(10));
    cutWriter->close(false);
    FileReader after(&cut);
    EXPECT_FALSE(cut.complete());
    readAll(during);
    readAll(after);
    EXPECT_FALSE(during.done());
    EXPECT_FALSE(after.done());
}

TEST_F(BoltCache, AFileThatCannotBeWrittenFailsItsReaders)
{
    File file("broken");
    auto writer = hy::make<FileWriter>(&file);
    auto reader = hy::make<FileReader>(&file);
    fs::create_directory(path("broken.tmp")); // nothing can be appended there
    testing::internal::CaptureStdout();
    writer->processData(piece(10));
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::StartsWith("Error writing file: "));
    writer->close(true);
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.complete());
    EXPECT_FALSE(reader->readData());
    // A write error does end the reader, unlike an abandoned stream: done() turns true together
    // with failed(), so done() alone does not mean the data is whole.
    EXPECT_TRUE(reader->done());
    EXPECT_TRUE(reader->failed());
    EXPECT_FALSE(cache.have("broken"));
}

TEST_F(BoltCache, AFileThatCannotBeReadFailsItsReader)
{
    File file("vanishing");
    auto writer = hy::make<FileWriter>(&file);
    writer->processData(piece(10));
    writer->close(true);
    fs::remove(path("vanishing")); // behind the cache's back

    File again("vanishing");
    FileReader reader(&again);
    testing::internal::CaptureStdout();
    // The cache was not told of the removal, so the loss shows at the first read, after which the
    // entry is gone too.
    EXPECT_FALSE(reader.readData());
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::StartsWith("Error reading file: "));
    EXPECT_TRUE(reader.done());
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(again.complete());
    EXPECT_FALSE(cache.have("vanishing"));
}

TEST_F(BoltCache, AssetIdsThatAreNoPlainNamesAreRefused)
{
    // The explicit length keeps the NUL in the name; without it the string would end there and be
    // the plain name "a". A name in .tmp would collide with the temporary name of another entry: x
    // is written as x.tmp.
    for (const std::string& name :
         {std::string(""), std::string("."), std::string(".."), std::string("../escape"),
          std::string("a/b"), std::string("a\0b", 3), std::string("x.tmp")}) {
        EXPECT_FALSE(cache.lock(name)) << name;
        EXPECT_FALSE(cache.have(name)) << name;
        File file(name);
        EXPECT_TRUE(file.failed()) << name;
        auto writer = hy::make<FileWriter>(&file);
        testing::internal::CaptureStdout();
        writer->processData(piece(10));
        testing::internal::GetCapturedStdout();
        writer->close(true);
        EXPECT_FALSE(file.complete()) << name;
        EXPECT_FALSE(cache.have(name)) << name;
    }
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_FALSE(fs::exists(root / "escape.tmp"));
    EXPECT_TRUE(fs::is_empty(dir()));

    // Unknown names change nothing.
    cache.touch("unknown", 5);
    EXPECT_TRUE(cache.unlock("unknown", true));
    EXPECT_TRUE(cache.name("unknown").empty());
    EXPECT_FALSE(cache.have("unknown"));
}

TEST_F(BoltCache, OnlyTheTemporarySuffixIsCut)
{
    const TemporaryDirectory other;
    // Both the directory and the file name contain .tmp away from the end, so cutting the first
    // match instead of the suffix would spoil the path.
    const std::string dotted = other / "cache.tmp.d";
    fs::create_directories(dotted);
    cache.setDir(hyString::asIString(dotted));
    File file("data.tmpl");
    auto writer = hy::make<FileWriter>(&file);
    writer->processData(piece(3));
    writer->close(true);
    // File and writer are still alive here, so close(true) is enough to move the file.
    EXPECT_TRUE(fs::exists(dotted + "/BoltFileCache/data.tmpl"));
    EXPECT_EQ(cachedPath("data.tmpl"), dotted + "/BoltFileCache/data.tmpl");
}

TEST_F(BoltCache, ANewEntryReplacesALeftoverAndAScanDropsTemporaryFiles)
{
    root.write("BoltFileCache/stale.tmp", "old bytes");
    root.write("BoltFileCache/kept", "12345");
    fs::last_write_time(path("kept"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    cache.scan();
    EXPECT_FALSE(fs::exists(path("stale.tmp")));
    EXPECT_TRUE(cache.have("kept"));
    EXPECT_EQ(cache.size("kept"), 5);
    EXPECT_EQ(cachedPath("kept"), path("kept"));

    // Written after the scan, which would have dropped it. If the writer appended to it, the
    // result would be "left overnn".
    root.write("BoltFileCache/fresh.tmp", "left over");
    File file("fresh");
    auto writer = hy::make<FileWriter>(&file);
    writer->processData(piece(2, 'n'));
    writer->close(true);
    EXPECT_EQ(root.read("BoltFileCache/fresh"), "nn");

    // A cache whose directory was never set leaves the system's temporary directory alone. The
    // name is unique, since other runs share that directory.
    const std::string foreign = hyOS::createTmpFilename().utf8() + ".tmp";
    {
        std::ofstream(foreign) << "theirs";
    }
    FileCache unset;
    unset.scan();
    EXPECT_TRUE(fs::exists(foreign));
    fs::remove(foreign);
}

TEST_F(BoltCache, TheOldestUnlockedFilesGoOnceTheCacheIsOverItsLimit)
{
    // Sparse files: sizes without the disk space.
    const std::pair<const char*, uintmax_t> files[] = {
        {"a", 100 << 20}, {"b", 100 << 20}, {"c", 56 << 20}};
    int hoursAgo = 3;
    for (const auto& [name, size] : files) {
        root.write(std::string("BoltFileCache/") + name, "");
        fs::resize_file(path(name), size);
        // Set after the resize, which would itself renew the time. a is three hours old, b two and
        // c one.
        fs::last_write_time(path(name),
                            fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo--));
    }
    cache.scan();
    File first("d");
    FileWriter d(&first); // exactly 256 MiB: nothing goes
    EXPECT_TRUE(cache.have("a") && cache.have("b") && cache.have("c"));

    // One byte more puts the total over the limit. a is locked, so b goes as the oldest left, and
    // 156 MiB plus a byte remain, which spares c.
    cache.touch("d", 1);
    cache.lock("a"); // the oldest, but in use
    File second("e");
    FileWriter e(&second);
    EXPECT_TRUE(cache.have("a"));
    EXPECT_FALSE(cache.have("b"));
    EXPECT_FALSE(fs::exists(path("b")));
    EXPECT_TRUE(cache.have("c"));
    // The lock would otherwise stay on an instance that other tests share.
    cache.unlock("a", true);
}
