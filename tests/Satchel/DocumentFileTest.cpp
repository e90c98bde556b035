/*
 * Writes two linked notes as packets behind a document header and reads them back, whole, cut,
 * altered or of an unknown kind. The fixture is itself the Writer and the Reader that zoPF::write
 * and zoPF::read call. Both directions first send a RegisterPacketsMsg, through which the fixture
 * registers NoteWrapper and, for reading, a Notebook. Reading logs each note as it arrives, and
 * the LogNote steps add their lines later, so the log shows the order of both phases.
 */
#include "Satchel/DocumentFile.h"

#include "SatchelFixture.h"
#include "Transaction/Manager.h"

#include <list>

using namespace zoPF;
using testing::ElementsAre;

namespace {

// The pointer does not own the earlier note; both must live in the same fixture or Notebook.
struct Note {
    std::string text;
    const Note* previous = nullptr;
};

// What one library keeps while a file is read.
struct Notebook : BaseReadInterface {
    Notebook(ReadInterface& ri, std::vector<std::string>& log) : BaseReadInterface(ri), log(log) {}

    // A list, because its elements never move: the reader, later notes and the LogNote steps all
    // keep addresses of notes while more are added.
    std::list<Note> notes;
    std::vector<std::string>& log;
};

// Queued while a note is read and run afterwards. It holds references only, so the Notebook must
// still exist then.
struct LogNote : PacketRegistry::InvokePrepare {
    LogNote(Notebook& notebook, const Note& note) : notebook(notebook), note(note) {}

    void invoke() override
    {
        notebook.log.push_back(note.text + (note.previous ? " after " + note.previous->text : ""));
    }

    Notebook& notebook;
    const Note& note;
};

struct NoteWrapper : PacketRegistry::Wrapper {
    using Wrapper::Wrapper;

    // The text goes before the reference, and onReadObject has to take them in the same order.
    void onWriteObject(const void* object, WriteInterface& wi) override
    {
        wi.context().writeString(static_cast<const Note*>(object)->text);
        wi.context().writeReference(static_cast<const Note*>(object)->previous);
    }

    void onReadObject(void*& object, hy::TypeInfo& type) override
    {
        // Dereferenced without a test, so onRegisterPackets must have added the Notebook before
        // any note is read.
        Notebook& notebook = *ri()->findInterface<Notebook>();
        ioReadContext& context = notebook.context();
        // Inside braces the initializers are evaluated from left to right, which puts readString
        // before readReference. Ordinary function arguments would not promise that.
        Note& note = notebook.notes.emplace_back(
            Note{context.readString(), static_cast<const Note*>(context.readReference())});
        // Marks the whole read as failed but does not leave the function; the note is still handed
        // over below.
        if (note.text == "nonsense")
            context.fail("This note makes no sense");
        addPrepare(std::make_unique<LogNote>(notebook, note));
        object = &note;
        type = typeid(Note);
    }
};

class Documents : public SatchelFixture, protected Writer, protected Reader {
protected:
    Documents()
    {
        broadcaster.getSignal<RegisterPacketsMsg>({0, 0}).addCallback(
            [this](RegisterPacketsMsg& message) { onRegisterPackets(message); });
    }

    void onRegisterPackets(RegisterPacketsMsg& message)
    {
        // Counts writes as well as reads, since the message is sent for both.
        ++registrations;
        if (knowsNotes)
            message.registry().addWrapper<Note, NoteWrapper>("test.note");
        // What follows concerns reading only: the Notebook, and the log line for each note that
        // has been read.
        if (message.isWriting())
            return;
        EXPECT_EQ(message.ri()->txnMgr(), &manager);
        message.ri()->addInterface<Notebook>(log);
        message.registry().sigObjectRead.addCallback([this](hy::TypeInfo type, void* object) {
            if (type == typeid(Note))
                log.push_back("read " + static_cast<Note*>(object)->text);
        });
    }

    void onWritePackets(WriteInterface& wi) override
    {
        wi.writePacket(first);
        wi.writePacket(second);
    }

    bool saveTo(hyOS::IOStream& stream, bool tagged = false)
    {
        ioBufferedStreamOutput output(stream);
        return zoPF::write(output, header, *this, tagged);
    }

    std::string save(bool tagged = false)
    {
        hyOS::MemoryIOStream stream;
        EXPECT_TRUE(saveTo(stream, tagged));
        return stream.bytes();
    }

    bool open(const std::string& bytes)
    {
        // Leaves only the lines of this read in the log, which outlives the Notebook that filled
        // it.
        log.clear();
        hyOS::MemoryIOStream stream(bytes);
        ioBufferedStreamInput input(stream);
        Header opened;
        return zoPF::read(input, opened, manager, *this);
    }

    zoTXN::Manager manager;
    Note first{"A"};
    Note second{"B", &first};
    bool knowsNotes = true;
    int registrations = 0;
    std::vector<std::string> log;
};

} // namespace

TEST_F(Documents, ObjectsComeBackInOrderAndArePreparedInReverse)
{
    for (const bool tagged : {false, true}) {
        ASSERT_TRUE(open(save(tagged)));
        // The notes are read as A, B and prepared as B, A.
        EXPECT_THAT(log, ElementsAre("read A", "read B", "B after A", "A"));
    }
    // Two rounds, each with one write and one read.
    EXPECT_EQ(registrations, 4);
}

TEST_F(Documents, TheHeadersFlagsDecideHowTheBodyIsStored)
{
    first.text = std::string(10000, 'x');
    // The fixture's header asks for compression, and 10000 equal letters shrink well below a
    // tenth.
    EXPECT_LT(save().size(), 1000u);

    // Both flag bytes are zero, so the body is neither compressed nor checksummed and its first
    // bytes can be seen right behind the header.
    const std::string plainHeader = handMade(counted(""), "Other", {0, 0}, counted(""));
    header = headerFrom(plainHeader);
    EXPECT_THAT(save(false), testing::StartsWith(plainHeader + "PKTS\1"));
    EXPECT_THAT(save(true), testing::StartsWith(plainHeader + "PKTS\3"));
    EXPECT_TRUE(open(save()));
}

TEST_F(Documents, ACutFileOrAChangedBodyIsRefused)
{
    const std::string bytes = save();
    const size_t headerSize = bytesOf(header).size();
    for (size_t position = 0; position < bytes.size(); ++position) {
        registrations = 0;
        EXPECT_FALSE(open(bytes.substr(0, position))) << position;
        // A file cut inside its header fails before packets are even registered. From the end of
        // the header on, one flipped bit in any byte must be refused as well.
        if (position < headerSize) {
            EXPECT_EQ(registrations, 0);
        } else {
            std::string changed = bytes;
            changed[position] ^= 0x10;
            EXPECT_FALSE(open(changed)) << position;
        }
    }
}

TEST_F(Documents, AFailureOfThePacketsOrOfTheDiskFailsTheFile)
{
    // Saving still works, as the wrapper objects to this text only when reading.
    second.text = "nonsense";
    EXPECT_FALSE(open(save()));

    struct FullDisk : hyOS::MemoryIOStream {
        hyUtil::Error write(const void*, size_t, size_t*) override { return {-1, "full"}; }
    } disk;
    EXPECT_FALSE(saveTo(disk));

    // Without a wrapper for notes nothing can write them, and that fails the save. When reading,
    // the same gap is tolerated.
    knowsNotes = false;
    hyOS::MemoryIOStream stream;
    EXPECT_FALSE(saveTo(stream));
}

TEST_F(Documents, PacketsOfUnknownKindsAreSkipped)
{
    // Saved while notes are still known, so the bytes do contain their packets.
    const std::string bytes = save();
    knowsNotes = false;
    EXPECT_TRUE(open(bytes));
    EXPECT_THAT(log, testing::IsEmpty());
}
