// Reads a container (see ContainerFormat.h): hands each message, in file order, to the handlers
// that the registry holds for its type, until the end or the first failure. Messages that nobody
// reads are skipped.
//
// A file can say anything, so a reader looks numbers up through resolve(), which knows what kind
// of object each number was recorded for, and checks the sizes that it allocates by with
// canHold(). Both fail the read, and a failed read hands on no further message.
#pragma once

#include "Chunkstore/Registry.h"
#include "Keel/Error.h"
#include "Keel/OS/Filename.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace orvn::Chunkstore {

class ReadContext {
public:
    explicit ReadContext(Registry& registry) : m_registry(registry) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;
    // Runs the destructors that have not run.
    ~ReadContext();

    Registry& registry() const { return m_registry; }

    hyUtil::Error open(const hyOS::Filename& path);
    hyUtil::Error openBytes(std::string bytes);
    // Hands on the messages, once. The result is the first failure, of the file or of a reader.
    hyUtil::Error run();
    // Runs the destructors, once, and forgets what the numbers stood for.
    hyUtil::Error close();

    template <class T>
    void createRef(uint32_t number, T* address)
    {
        doCreateRef(number, address, typeid(T));
    }
    void doCreateRef(uint32_t number, void* address, std::type_index kind);

    // The address recorded for the number, whatever its kind; null for 0 and for an unknown number.
    void* doResolveRef(uint32_t number) const;

    // Null for 0. A number that is unknown, or stands for an object of another kind, fails the read
    // and gives null too.
    template <class T>
    T* resolve(uint32_t number)
    {
        return static_cast<T*>(doResolve(number, typeid(T)));
    }
    // The same, but 0 fails as well.
    template <class T>
    T* resolveObject(uint32_t number)
    {
        if (number == 0)
            fail("A message names no object");
        return resolve<T>(number);
    }

    void addDestructor(std::function<void()> destructor);

    // What a reader keeps for one object from one of its messages to the next; made on first use,
    // dropped by close().
    template <class State>
    State& readerState(const void* object)
    {
        std::shared_ptr<void>& state = m_readerStates[{object, typeid(State)}];
        if (!state)
            state = std::make_shared<State>();
        return *static_cast<State*>(state.get());
    }

    // The first failure sticks.
    void fail(const std::string& message);
    bool failed() const { return static_cast<bool>(m_status); }
    const hyUtil::Error& status() const { return m_status; }

    // Of the whole container.
    uint64_t fileSize() const { return m_bytes.size(); }
    // Whether `count` items of at least `bytesEach` bytes could be in this file; fails if not.
    bool canHold(uint64_t count, uint64_t bytesEach);

private:
    void* doResolve(uint32_t number, std::type_index kind);
    void dispatch(const std::string& typeName, const std::string& bytes);
    void runDestructors();

    struct Recorded {
        void* address;
        std::type_index kind;
    };

    Registry& m_registry;
    std::string m_bytes;
    bool m_opened = false;
    bool m_ran = false;
    hyUtil::Error m_status;
    std::unordered_map<uint32_t, Recorded> m_refs;
    std::vector<std::function<void()>> m_destructors;
    std::map<std::pair<const void*, std::type_index>, std::shared_ptr<void>> m_readerStates;
};

} // namespace orvn::Chunkstore
