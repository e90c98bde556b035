/*
 * Builds a container in memory and stores it on request. Queued writers append records to m_bytes
 * through doWriteMessage(); run() works through the queue, runs the destructors and seals the
 * bytes with an end record, after which close() writes them to the path given to open(), if there
 * was one.
 */
#include "Chunkstore/WriteContext.h"

#include "Chunkstore/ContainerFormat.h"
#include "Keel/OS/AtomicFile.h"

namespace orvn::Chunkstore {

WriteContext::WriteContext() : m_bytes(Format::kMagic) {}

WriteContext::~WriteContext()
{
    runDestructors();
}

uint32_t WriteContext::createRef(const void* address)
{
    m_refs[address] = ++m_lastRef;
    return m_lastRef;
}

uint32_t WriteContext::ref(const void* address) const
{
    if (!address)
        return 0;
    const auto found = m_refs.find(address);
    return found == m_refs.end() ? 0 : found->second;
}

void WriteContext::doWriteMessage(const std::string& typeName, const std::string& bytes,
                                  const void*)
{
    // The size is read before the insertion, so names get 0, 1, 2 in order of first use, the
    // positions at which a reader lists them; a known name keeps its number.
    auto [name, added] = m_typeNames.try_emplace(typeName, uint32_t(m_typeNames.size()));
    if (added) {
        m_bytes.push_back(char(Format::Record::TypeName));
        Format::appendVarint(m_bytes, typeName.size());
        m_bytes += typeName;
    }
    m_bytes.push_back(char(Format::Record::Message));
    Format::appendVarint(m_bytes, name->second);
    Format::appendVarint(m_bytes, bytes.size());
    m_bytes += bytes;
    ++m_messageCount;
}

void WriteContext::addWriter2(Writer2 writer)
{
    m_writers.push_back(std::move(writer));
}

void WriteContext::addWriter(Writer writer)
{
    // All calls share one place in the queue, so no other queued writer comes between them.
    m_writers.push_back([writer = std::move(writer)](WriteContext& context) {
        bool more = true;
        for (int call = 0; more; ++call)
            writer(context, call, more);
    });
}

void WriteContext::addDestructor(std::function<void()> destructor)
{
    m_destructors.push_back(std::move(destructor));
}

hyUtil::Error WriteContext::open(const hyOS::Filename& path)
{
    m_path = path;
    return {};
}

hyUtil::Error WriteContext::run()
{
    if (m_ran)
        return {hyUtil::Error::kFailure, "The container has been written already"};
    m_ran = true;
    // A writer may queue more, which makes the vector move: take each out before calling it.
    for (size_t i = 0; i < m_writers.size(); ++i) {
        const Writer2 writer = std::move(m_writers[i]);
        writer(*this);
    }
    m_writers.clear();
    // A message written by a destructor still lands before the end record and in its count.
    runDestructors();
    m_bytes.push_back(char(Format::Record::End));
    Format::appendVarint(m_bytes, m_messageCount);
    return {};
}

hyUtil::Error WriteContext::close()
{
    // Without run() the bytes lack the end record, and reading them would fail.
    if (!m_ran)
        return {hyUtil::Error::kFailure, "The container has not been written"};
    if (!m_path)
        return {};
    return hyOS::writeFile(*m_path, m_bytes);
}

void WriteContext::runDestructors()
{
    std::vector<std::function<void()>> destructors;
    destructors.swap(m_destructors);
    for (const auto& destructor : destructors)
        destructor();
}

} // namespace orvn::Chunkstore
