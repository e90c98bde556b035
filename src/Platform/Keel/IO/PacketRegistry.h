// The kinds of packet that the reader of one stream understands.
#pragma once

#include "Keel/Signal.h"

#include <map>
#include <memory>
#include <string>

class ioReadContext;

class ioPacketType {
public:
    explicit ioPacketType(std::string name) : m_name(std::move(name)) {}
    virtual ~ioPacketType() = default;

    const std::string& name() const { return m_name; }

    // Reads the values of one packet of this name. Whatever it leaves unread is skipped.
    virtual void read(ioReadContext& context) = 0;

private:
    std::string m_name;
};

class ioPacketRegistry {
public:
    virtual ~ioPacketRegistry() = default;

    // Replaces an earlier type of the same name.
    void supportedType(std::unique_ptr<ioPacketType> type);

    // Null for an unknown name.
    ioPacketType* findType(const std::string& name) const;

    // Called by a context before its first packet.
    virtual void requestTypes() {}

private:
    std::map<std::string, std::unique_ptr<ioPacketType>> m_types;
};

// Asks its client for the types, once, when they are first needed.
class ioSimplePacketRegistry : public ioPacketRegistry {
public:
    explicit ioSimplePacketRegistry(bool reading) : m_reading(reading) {}

    bool isReading() const { return m_reading; }
    void requestTypes() override;

    hyRTB::SignalArg<ioSimplePacketRegistry&> sigRegisterTypes;

private:
    bool m_reading;
    bool m_requested = false;
};
