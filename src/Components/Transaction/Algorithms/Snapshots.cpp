#include "Transaction/Algorithms/Snapshots.h"

#include "Transaction/History/MgrData.h"

#include <mutex>

namespace zoTXN {
namespace {

struct SerializerImpl : Serializer {
    void beginScope(const void* address, RestoreFunction restore) override
    {
        add(Record::Kind::BeginScope, address).handler.restore = restore;
    }

    void member(void* address, const IOMethodTable& methods) override
    {
        add(Record::Kind::Member, address).handler.methods = &methods;
        methods.write(writer, address);
    }

    void endScope(const void* address) override { add(Record::Kind::EndScope, address); }

    Record& add(Record::Kind kind, const void* address)
    {
        return records.emplace_back(Record{kind, const_cast<void*>(address)});
    }

    std::vector<Record> records;
    Writer writer;
};

struct Clearer : Serializer {
    void beginScope(const void*, RestoreFunction) override {}
    void member(void* address, const IOMethodTable& methods) override
    {
        methods.clear(tag, address);
    }
    void endScope(const void*) override {}

    Clear tag;
};

class RestorerImpl : public Restorer {
public:
    RestorerImpl(const Serialization& snapshot, bool undoing)
        : Restorer(undoing), m_next(snapshot.getRecords().data()),
          m_reader(snapshot.getMemberData())
    {}

    // From a scope's begin record to just past its end record.
    void enterScope()
    {
        const Record& begin = *m_next++;
        if (begin.handler.restore)
            begin.handler.restore(begin.address, *this);
        else
            restoreScope(begin.address);
        ++m_next;
    }

    void restoreScope(void*) override
    {
        while (m_next->kind == Record::Kind::BeginScope)
            enterScope();
        for (; m_next->kind == Record::Kind::Member; ++m_next)
            m_next->handler.methods->read(m_reader, m_next->address);
    }

private:
    const Record* m_next;
    Reader m_reader;
};

} // namespace

std::unique_ptr<Serialization> SerializeObject::operator()(Object* object)
{
    const hy::Reference<SerializationFactory> factory = m_data.serializationFty();
    SerializerImpl serializer;
    transactObject(object, serializer, true);

    std::unique_ptr<char[]> memberData;
    int length = 0;
    serializer.writer.stealBuffer(memberData, length);
    return factory->create(m_data.ss(), serializer.records, std::move(memberData), length);
}

void RestoreObject::operator()(Object* object, const Serialization& snapshot, bool undoing)
{
    {
        const std::lock_guard lock(snapshot);
        RestorerImpl(snapshot, undoing).enterScope();
    }
    objectRestored(object);
}

void ClearObject::operator()(Object* object)
{
    Clearer clearer;
    transactObject(object, clearer, false);
    m_data.noteModified(object);
}

} // namespace zoTXN
