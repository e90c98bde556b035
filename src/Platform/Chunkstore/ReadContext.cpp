/*
 * Walks the bytes of a container and turns its records into handler calls. The magic is checked
 * first, then run() goes over the records once, collecting type names and dispatching messages,
 * and close() runs the destructors and empties the tables. Handlers share objects through the
 * numbers in m_refs. The first failure stays in m_status and stops both the record loop and the
 * handler loop.
 */
#include "Chunkstore/ReadContext.h"

#include "Chunkstore/ContainerFormat.h"
#include "Keel/OS/File.h"

namespace orvn::Chunkstore {

void failUnparsed(ReadContext& context, const std::string& typeName)
{
    context.fail("A message of type " + typeName + " is damaged");
}

ReadContext::~ReadContext()
{
    runDestructors();
}

hyUtil::Error ReadContext::open(const hyOS::Filename& path)
{
    std::string bytes;
    if (hyUtil::Error error = hyOS::readFile(path, bytes)) {
        fail(error.message());
        return m_status;
    }
    return openBytes(std::move(bytes));
}

hyUtil::Error ReadContext::openBytes(std::string bytes)
{
    m_bytes = std::move(bytes);
    // Bytes shorter than the magic, even none, compare unequal here and do not throw.
    if (m_bytes.compare(0, Format::kMagic.size(), Format::kMagic) != 0)
        fail("This is not a container file");
    m_opened = true;
    return m_status;
}

hyUtil::Error ReadContext::run()
{
    if (!m_opened)
        fail("No container is open");
    if (m_ran)
        fail("The container has been read already");
    m_ran = true;
    const std::string_view bytes = m_bytes;
    std::vector<std::string> typeNames;
    uint64_t messages = 0;
    size_t at = Format::kMagic.size();
    const auto damaged = [&] { fail("The container is damaged at byte " + std::to_string(at)); };
    // Lengths are checked against what is left before anything is taken.
    const auto take = [&](std::string& out) {
        uint64_t length = 0;
        // Subtracting avoids the wrap of at + length: at 10 of 12 bytes, a 64-bit length of 2^64 -
        // 1 would sum to 9 and pass.
        if (!Format::readVarint(bytes, at, length) || length > bytes.size() - at)
            return false;
        out.assign(bytes.substr(at, length));
        at += length;
        return true;
    };

    while (!failed()) {
        if (at >= bytes.size()) {
            fail("The container ends early");
            break;
        }
        const auto record = Format::Record(uint8_t(bytes[at++]));
        if (record == Format::Record::End) {
            uint64_t count = 0;
            // The count catches lost messages, and nothing may follow the end record. The handlers
            // have already seen the messages by then.
            if (!Format::readVarint(bytes, at, count) || count != messages || at != bytes.size())
                damaged();
            break;
        }
        if (record == Format::Record::TypeName) {
            if (!take(typeNames.emplace_back()))
                damaged();
            continue;
        }
        uint64_t type = 0;
        std::string message;
        // Types are numbered by the order of their names, from 0, so a name must precede its first
        // message.
        if (record != Format::Record::Message || !Format::readVarint(bytes, at, type) ||
            type >= typeNames.size() || !take(message)) {
            damaged();
            break;
        }
        ++messages;
        dispatch(typeNames[type], message);
    }
    return m_status;
}

void ReadContext::dispatch(const std::string& typeName, const std::string& bytes)
{
    // A handler may add handlers, which can move the list: look it up for each call.
    for (size_t i = 0; !failed() && i < m_registry.handlers(typeName).size(); ++i) {
        // The copy keeps the running handler alive if the list moves. A handler added here for the
        // same type still gets this message.
        const Registry::Handler handler = m_registry.handlers(typeName)[i];
        handler(*this, bytes);
    }
}

hyUtil::Error ReadContext::close()
{
    // Destructors come first, while the numbers can still be resolved.
    runDestructors();
    m_refs.clear();
    m_readerStates.clear();
    return m_status;
}

void ReadContext::doCreateRef(uint32_t number, void* address, std::type_index kind)
{
    if (number == 0)
        return fail("An object is given the number 0");
    m_refs.insert_or_assign(number, Recorded{address, kind});
}

void* ReadContext::doResolveRef(uint32_t number) const
{
    const auto found = m_refs.find(number);
    return found == m_refs.end() ? nullptr : found->second.address;
}

void* ReadContext::doResolve(uint32_t number, std::type_index kind)
{
    if (number == 0)
        return nullptr;
    const auto found = m_refs.find(number);
    if (found == m_refs.end()) {
        fail("A message names the unknown object " + std::to_string(number));
        return nullptr;
    }
    // The kinds must match exactly, as the address goes through void*: an object recorded as a
    // derived class is not found as its base.
    if (found->second.kind != kind) {
        fail("A message names object " + std::to_string(number) + " as what it is not");
        return nullptr;
    }
    return found->second.address;
}

void ReadContext::addDestructor(std::function<void()> destructor)
{
    m_destructors.push_back(std::move(destructor));
}

void ReadContext::fail(const std::string& message)
{
    if (!failed())
        m_status = hyUtil::Error(hyUtil::Error::kFailure, message);
}

bool ReadContext::canHold(uint64_t count, uint64_t bytesEach)
{
    // Dividing cannot overflow as count * bytesEach could. With 100 bytes and 8 each, 12 items
    // pass and 13 fail; a size of 0 sets no limit.
    if (bytesEach != 0 && count > fileSize() / bytesEach) {
        fail("A message announces more than the container can hold");
        return false;
    }
    return true;
}

void ReadContext::runDestructors()
{
    std::vector<std::function<void()>> destructors;
    // Emptying the member first means that a destructor which calls close() runs none twice.
    destructors.swap(m_destructors);
    for (const auto& destructor : destructors)
        destructor();
}

} // namespace orvn::Chunkstore
