/*
 * Drives DataSinkProcessor from both ends: sources it pumps by itself, such as a FileReader on a
 * cached file, and sinks from addSink that tests feed by hand. Data is delivered on the
 * processor's worker, so the test thread blocks on a recording sink or polls with a deadline
 * before it checks anything. The fixture points the FileCache singleton at a temporary directory
 * and publishes a domain, which has to be drained before the last references to a pumped sink are
 * gone. Later tests stream a whole model through one cache file while it is still being written,
 * and decode an image that arrives in two pieces.
 */
#include "Bolt/DataSinkProcessor.h"
#include "Bolt/FileCache.h"
#include "BoltFixture.h"
#include "Resources/Images/ImageResource.h"
#include "Resources/Platform/DesktopImageIO.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

using namespace zoBLT;
using namespace boltTest;

namespace {

// Records what reaches it, for a test thread to wait on.
class RecordingSink : public zoSupport::DataSink {
public:
    std::vector<size_t> sizes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sizes;
    }
    std::string bytes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_bytes;
    }

    // False when no close came within ten seconds.
    bool waitForClose() const
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested under the lock and again after each wake-up, so a close that
        // came before this call returns at once and a spurious wake-up does not count as a close.
        return m_closed.wait_for(lock, std::chrono::seconds(10), [&] { return closed(); });
    }

protected:
    void onProcessData(hy::Reference<hyThread::Buffer> buffer) override
    {
        const std::lock_guard lock(m_mutex);
        m_sizes.push_back(buffer->size());
        m_bytes += buffer->view();
    }

    void onClose() override
    {
        // Taking the lock first means a waiter that has just found closed() false is already
        // asleep when the notification is sent, so it cannot be lost.
        const std::lock_guard lock(m_mutex);
        m_closed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_closed;
    std::vector<size_t> m_sizes;
    std::string m_bytes;
};

struct BoltProcessor : testing::Test {
    // The members are built before this body runs, so root already has its path although it is
    // declared further down. The cache is a singleton, so each test redirects it anew.
    BoltProcessor() { FileCache::getInstance().setDir(hyString::asIString(root.path())); }

    // A cached file of the given bytes, complete.
    void cache(const std::string& name, const std::string& bytes)
    {
        // This File ends with the call, so a test that makes its own File of the same name has to
        // find the bytes through the cache. The writer keeps a plain pointer to it and is declared
        // after it, so it is released first.
        File file(name);
        auto writer = hy::make<FileWriter>(&file);
        writer->processData(hy::make<hyThread::Buffer>(bytes));
        writer->close(true);
    }

    TemporaryDirectory root;
    PublishedDomain domain;
};

} // namespace

TEST_F(BoltProcessor, ACachedFileIsPumpedInPiecesThenClosedAsCompleted)
{
    cache("forty", std::string(40000, 'f'));
    File file("forty");
    // The sink is declared outside the inner block because its state and reference count are
    // checked after the processor is gone.
    auto sink = hy::make<RecordingSink>();
    {
        DataSinkProcessor processor;
        processor.addSinkWithSource(hy::make<FileReader>(&file), sink);
        // The wait belongs inside the block: destroying the processor drops what is still queued,
        // so leaving early could lose pieces and the close.
        ASSERT_TRUE(sink->waitForClose());
    }
    // Full pieces are 16384 bytes, and 40000 - 2 x 16384 leaves 7232 for the last.
    EXPECT_THAT(sink->sizes(), testing::ElementsAre(16384, 16384, 7232));
    EXPECT_TRUE(sink->completed());
    // The processor let go of the sink on the domain's thread.
    EXPECT_EQ(sink->refCount(), 2);
    // One of the two references is the test's own. The other is held by work waiting in the
    // domain, and draining runs that work and brings the count to 1.
    domain.drain();
    EXPECT_EQ(sink->refCount(), 1);
}

TEST_F(BoltProcessor, ClosingOrClearingEndsPumpingAsNotCompleted)
{
    // Files still being written: their readers wait for more.
    File first("first"), second("second"), third("third");
    // The braces make an initializer list whose array lives as long as the variable, so all three
    // writers stay open until the end of the test.
    auto writers = {hy::make<FileWriter>(&first), hy::make<FileWriter>(&second),
                    hy::make<FileWriter>(&third)};
    auto one = hy::make<RecordingSink>(), two = hy::make<RecordingSink>(),
         three = hy::make<RecordingSink>();
    DataSinkProcessor processor;
    processor.addSinkWithSource(hy::make<FileReader>(&first), one);
    processor.addSinkWithSource(hy::make<FileReader>(&second), two);
    processor.addSinkWithSource(hy::make<FileReader>(&third), three);
    // One sink is ended by name and the others by clear(). The first call is asynchronous, so
    // clear() may come while the third is still in place, and the outcome must be the same.
    processor.closeSinkWithSourceAsync(three);
    processor.clear();
    for (const auto& sink : {one, two, three}) {
        ASSERT_TRUE(sink->waitForClose());
        EXPECT_FALSE(sink->completed());
    }
    // The writers close only after the checks, so the ends seen above came from the processor and
    // not from a file that finished.
    for (const auto& writer : writers)
        writer->close(false);
}

TEST_F(BoltProcessor, AFailedFileClosesItsSinkAsNotCompleted)
{
    // The name climbs out of the cache directory, which makes the file fail without any writer.
    // The sink must still be closed, or whoever waits on it would wait forever.
    File file("../outside");
    auto sink = hy::make<RecordingSink>();
    DataSinkProcessor processor;
    processor.addSinkWithSource(hy::make<FileReader>(&file), sink);
    ASSERT_TRUE(sink->waitForClose());
    EXPECT_FALSE(sink->completed());
}

// A slow sink keeps the worker busy while the processor is destroyed: the stop must not be slept
// through, and what is still queued is dropped without closing the sink.
TEST_F(BoltProcessor, AStopWhileTheWorkerIsBusyEndsIt)
{
    struct SlowSink : RecordingSink {
        void onProcessData(hy::Reference<hyThread::Buffer> buffer) override
        {
            // At 2 ms a piece, the twenty pieces below keep the worker busy for at least 40 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            RecordingSink::onProcessData(std::move(buffer));
        }
    };
    auto target = hy::make<SlowSink>();
    {
        DataSinkProcessor processor;
        const auto sink = processor.addSink(target);
        for (int i = 0; i < 20; ++i)
            sink->processData(hy::make<hyThread::Buffer>("piece"));
        // Once one piece has been recorded the worker is known to have started, so the destructor
        // that follows meets it in the middle of the queue and not before its first wait.
        while (target->sizes().empty())
            std::this_thread::yield();
    }
    EXPECT_FALSE(target->closed());
}

// Uses no fixture, so no domain is published here and the release has to happen without anyone
// draining one.
TEST(BoltProcessorWithoutDomain, ClosedSinksAreReleasedOnTheWorker)
{
    auto target = hy::make<RecordingSink>();
    DataSinkProcessor processor;
    const auto sink = processor.addSink(target);
    sink->processData(hy::make<hyThread::Buffer>("bytes"));
    sink->close(true);
    ASSERT_TRUE(target->waitForClose());
    // The close is signalled from inside onClose, while the worker still refers to the target. The
    // count is therefore polled and not checked at once, with a limit so that a leak fails the
    // test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (target->refCount() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // The sink from addSink is still held here, so a count of 1 shows that it too has let go of
    // its target after the close.
    EXPECT_EQ(target->refCount(), 1);
    EXPECT_EQ(target->bytes(), "bytes");
}

TEST_F(BoltProcessor, DataFromSeveralThreadsKeepsTheOrderOfEachThread)
{
    auto target = hy::make<RecordingSink>();
    DataSinkProcessor processor;
    const auto sink = processor.addSink(target);
    // Each buffer is a letter and a digit, such as "a0", "a1" up to "a9" and then "a0" again, so
    // both the sending thread and its order can be read from the bytes.
    const auto send = [&](char letter) {
        for (int i = 0; i < 200; ++i)
            sink->processData(
                hy::make<hyThread::Buffer>(std::string(1, letter) + char('0' + i % 10)));
    };
    std::thread a(send, 'a'), b(send, 'b');
    a.join();
    b.join();
    // Both threads have been joined, so the close is queued behind all of their data.
    sink->close(true);
    ASSERT_TRUE(target->waitForClose());
    EXPECT_TRUE(target->completed());
    const std::string bytes = target->bytes();
    // Two threads send 200 buffers of 2 bytes each.
    ASSERT_EQ(bytes.size(), 800u);
    for (const char letter : {'a', 'b'}) {
        std::string digits;
        // Steps of two rely on each buffer arriving whole. How the two letters interleave is left
        // open; only the digits of one letter must be in order.
        for (size_t i = 0; i < bytes.size(); i += 2) {
            if (bytes[i] == letter)
                digits += bytes[i + 1];
        }
        ASSERT_EQ(digits.size(), 200u);
        for (size_t i = 0; i < digits.size(); ++i)
            ASSERT_EQ(digits[i], char('0' + i % 10)) << letter << " " << i;
    }
}

// A model is written into the cache through one sink of the processor while a reader of the same
// file is pumped into a parser: the parser announces the model before the writer has finished.
TEST_F(BoltProcessor, AModelStreamsThroughTheCacheWhileItIsWritten)
{
    const auto model = triangleModel();
    // Enough blocks that the file is read in several pieces.
    for (int i = 0; i < 40; ++i) {
        // The values jump about so that they do not compress away, and the modulus keeps them
        // within 16 bits.
        std::vector<uint16_t> indices(3000);
        for (size_t k = 0; k < indices.size(); ++k)
            indices[k] = uint16_t((k * 7919 + i) % 65000);
        auto object = hy::make<Object>();
        // The id is taken before the array is added, so it equals the position the array gets
        // below. Object, array and block of one round must agree on it.
        const int id = int(model->getArrays().size());
        object->setIndexBuffer(
            hy::make<IndexBuffer>(id, IndexType::Triangles, Format::Uint16, 3000));
        model->addObject(object);
        model->addArray(arrayOf<uint16_t>(indices));
        model->addBlock(hy::make<Block>(id, id + 1, Compression::Zlib));
    }
    const TemporaryDirectory scratch;
    const std::string bytes = fileBytes(scratch, *model);
    ASSERT_GT(bytes.size(), 3 * 16384u);

    File file("streamed");
    auto parser = hy::make<Parser>();
    parser->setDomain(&domain.domain);
    Notices notices(*parser);
    {
        DataSinkProcessor processor;
        const auto writer = processor.addSink(hy::make<FileWriter>(&file));
        processor.addSinkWithSource(hy::make<FileReader>(&file), parser);
        // The second half is written only once the model has been announced from the first.
        std::atomic<bool> announced{false};
        // The lambda refers to locals of this block, so the thread must be joined before the block
        // ends.
        std::thread producer([&] {
            const size_t half = bytes.size() / 2;
            writer->processData(hy::make<hyThread::Buffer>(bytes.substr(0, half)));
            // If the announcement never comes the thread goes on after twenty seconds, so the join
            // below cannot hang.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!announced && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (size_t at = half; at < bytes.size(); at += 5000)
                writer->processData(hy::make<hyThread::Buffer>(bytes.substr(at, 5000)));
            writer->close(true);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!parser->closed() && std::chrono::steady_clock::now() < deadline) {
            domain.drain();
            if (notices.model && !announced) {
                // This check has to come before the flag is set: the flag releases the second
                // half, after which the file could complete at any moment.
                EXPECT_FALSE(file.complete());
                announced = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        producer.join();
        EXPECT_TRUE(announced);
    }
    // Notices may still be queued in the domain after the processor has ended, so it is drained
    // once more before they are counted: one for the model and one for each block.
    domain.drain();
    ASSERT_TRUE(parser->closed());
    EXPECT_TRUE(parser->completed());
    ASSERT_TRUE(notices.model);
    EXPECT_EQ(notices.heard.size(), 1 + model->getBlocks().size());
    ASSERT_EQ(notices.model->getArrays().size(), model->getArrays().size());
    for (size_t i = 0; i < model->getArrays().size(); ++i)
        ASSERT_EQ(bytesOf(*notices.model->getArrays()[i]), bytesOf(*model->getArrays()[i])) << i;
    EXPECT_TRUE(FileCache::getInstance().have("streamed"));
    EXPECT_TRUE(std::filesystem::exists(root / "BoltFileCache/streamed"));
}

TEST_F(BoltProcessor, AnImageSinkDecodesExactlyPngAndJpg)
{
    zoRES::DesktopImageIO imageIO;
    auto image = hy::make<hyImage::TypedImage<hyImage::Byte4>>(3, 2);
    const auto png = imageIO.encodePNG(image);
    ASSERT_FALSE(png.empty());
    // Feeds the PNG in two pieces, the first of 10 bytes, so the sink has to gather them before
    // decoding. A key is expected even where the image in it is null.
    const auto decoded = [&](const char* type) {
        ImageDataSink sink(type);
        sink.processData(hy::make<hyThread::Buffer>(std::string(png.begin(), png.begin() + 10)));
        sink.processData(hy::make<hyThread::Buffer>(std::string(png.begin() + 10, png.end())));
        const auto key = sink.getKey();
        EXPECT_TRUE(key);
        return key.access()->getImage();
    };
    EXPECT_FALSE(decoded("png")); // no image interface is registered yet
    const zoSupport::Published<zoRES::ImageIO> published(imageIO);
    const auto found = decoded("png");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->width(), 3);
    // The type is matched with its case, so the same bytes that decode as "png" give nothing here.
    EXPECT_FALSE(decoded("PNG"));
    EXPECT_FALSE(decoded("jpg")); // PNG bytes are no JPEG
}
