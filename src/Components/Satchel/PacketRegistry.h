// The kinds of packet that one document can hold. A library derives a Wrapper for each class that
// it stores, and adds it whenever a file is opened or saved:
//
//     void onRegisterPackets(zoPF::RegisterPacketsMsg& message)
//     {
//         message.registry().addWrapper<Mesh, MeshWrapper>("zo.dmd.mesh");
//     }
#pragma once

#include "Keel/IO/PacketRegistry.h"
#include "Trellis/Services/Broadcaster.h"

#include <map>
#include <memory>
#include <vector>

namespace zoPF {

class ReadInterface;
class WriteInterface;

class PacketRegistry {
public:
    // Work that has to wait until the whole file has been read.
    class InvokePrepare {
    public:
        virtual ~InvokePrepare() = default;
        virtual void invoke() = 0;
    };

    using ObjectReadSignal = hyRTB::Signal2Args<hy::TypeInfo, void*>;
    using PrepareList = std::vector<std::unique_ptr<InvokePrepare>>;

    // Stores the objects of one class as packets of one name.
    class Wrapper {
    public:
        Wrapper(const char* name, ReadInterface* ri, ObjectReadSignal& objectRead,
                PrepareList& prepareList)
            : m_name(name), m_ri(ri), m_objectRead(objectRead), m_prepareList(prepareList)
        {}
        virtual ~Wrapper() = default;

        const char* name() const { return m_name; }
        // Returns the object, after announcing it.
        void* readObject();
        void writeObject(const void* object, WriteInterface& wi) { onWriteObject(object, wi); }

    protected:
        // Reads the values of the open packet from ri()->context(), and sets both arguments. The
        // object stays the library's, which must keep it alive while the file is read.
        virtual void onReadObject(void*& object, hy::TypeInfo& type) = 0;
        // Writes the values of the open packet to wi.context().
        virtual void onWriteObject(const void* object, WriteInterface& wi) = 0;

        // Null while writing.
        ReadInterface* ri() const { return m_ri; }
        void addPrepare(std::unique_ptr<InvokePrepare> hook)
        {
            m_prepareList.push_back(std::move(hook));
        }

    private:
        const char* m_name;
        ReadInterface* m_ri;
        ObjectReadSignal& m_objectRead;
        PrepareList& m_prepareList;
    };

    PacketRegistry(ioSimplePacketRegistry& registry, ReadInterface* ri)
        : m_registry(registry), m_ri(ri)
    {}

    // For packet types that need no wrapper.
    ioSimplePacketRegistry& registry() const { return m_registry; }

    // W is the wrapper for objects of class T; its constructor takes those of Wrapper. The first
    // wrapper of a class stays. The name is not copied.
    template <class T, class W>
    void addWrapper(const char* name)
    {
        addWrapper(typeid(T), std::make_unique<W>(name, m_ri, sigObjectRead, m_prepareList));
    }

    Wrapper* findWrapper(hy::TypeInfo type) const;

    void addPrepare(std::unique_ptr<InvokePrepare> hook)
    {
        m_prepareList.push_back(std::move(hook));
    }
    // Runs the hooks, the last added first.
    void prepare();

    ObjectReadSignal sigObjectRead;

private:
    void addWrapper(hy::TypeInfo type, std::unique_ptr<Wrapper> wrapper);

    std::map<hy::TypeInfo, std::unique_ptr<Wrapper>> m_wrappers;
    PrepareList m_prepareList;
    ioSimplePacketRegistry& m_registry;
    ReadInterface* m_ri;
};

// A document is about to be read or written: time to add wrappers, hooks and library interfaces.
class RegisterPacketsMsg : public zoSupport::Message {
public:
    RegisterPacketsMsg(ReadInterface& ri, PacketRegistry& registry)
        : m_ri(&ri), m_registry(registry)
    {}
    RegisterPacketsMsg(WriteInterface& wi, PacketRegistry& registry)
        : m_wi(&wi), m_registry(registry)
    {}

    bool isWriting() const { return m_wi != nullptr; }
    // Exactly one of these two is not null.
    ReadInterface* ri() const { return m_ri; }
    WriteInterface* wi() const { return m_wi; }
    PacketRegistry& registry() const { return m_registry; }

private:
    ReadInterface* m_ri = nullptr;
    WriteInterface* m_wi = nullptr;
    PacketRegistry& m_registry;
};

} // namespace zoPF
