// Writes a container (see ContainerFormat.h). Callers queue writers, which run in queue order when
// the context runs, so that a writer finds the reference numbers of everything queued before it;
// then the destructors run, once each.
//
//     orvn::Chunkstore::WriteContext context;
//     context.open(path);
//     zoSLC::writeSlicing(context, slicing);
//     hyUtil::Error error = context.run();
//     return error ? error : context.close();
#pragma once

#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvn::Chunkstore {

class WriteContext {
public:
    using Writer2 = std::function<void(WriteContext&)>;
    // Called again and again, with its call's index, as long as it leaves the flag set.
    using Writer = std::function<void(WriteContext&, int, bool&)>;

    WriteContext();
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;
    // Runs the destructors that have not run.
    ~WriteContext();

    // A new number for the object at the address, never 0. A later call for the same address
    // gives it another one.
    uint32_t createRef(const void* address);
    // The last number given to the address; 0 for null and for an address that has none.
    uint32_t ref(const void* address) const;

    // `unused` is for callers that name what the message belongs to; nothing reads it.
    void doWriteMessage(const std::string& typeName, const std::string& bytes, const void* unused);
    template <class Message>
    void writeMessage(const Message& message)
    {
        doWriteMessage(Message::descriptor()->full_name(), message.SerializeAsString(), nullptr);
    }

    void addWriter2(Writer2 writer);
    void addWriter(Writer writer);
    void addDestructor(std::function<void()> destructor);

    // Where close() puts the container. Without it, the bytes stay in bytes().
    hyUtil::Error open(const hyOS::Filename& path);
    // Runs every queued writer, those that writers queue included, and then the destructors.
    hyUtil::Error run();
    // Replaces the file by the container, all at once.
    hyUtil::Error close();

    const std::string& bytes() const { return m_bytes; }

private:
    void runDestructors();

    std::string m_bytes;
    std::unordered_map<std::string, uint32_t> m_typeNames;
    uint32_t m_messageCount = 0;
    std::unordered_map<const void*, uint32_t> m_refs;
    uint32_t m_lastRef = 0;
    std::vector<Writer2> m_writers;
    std::vector<std::function<void()>> m_destructors;
    std::optional<hyOS::Filename> m_path;
    bool m_ran = false;
};

} // namespace orvn::Chunkstore
