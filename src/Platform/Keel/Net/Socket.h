// Blocking TCP connections. They are not inherited by programs that this one starts, and writing to
// a closed one is an error, not a signal.
#pragma once

#include "Keel/Error.h"
#include "Keel/Net/Address.h"
#include "Keel/String.h"

namespace hyTCP {

// The number of an error is the errno value.
class Socket {
public:
    // Takes over a connected socket.
    explicit Socket(int descriptor = -1) : m_descriptor(descriptor) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    virtual ~Socket();

    // When on, a failing read or write throws its error instead of returning it.
    void setThrowMode(bool on) { m_throws = on; }

    // All the bytes or a failure; the end of the stream is one.
    hyUtil::Error read(void* data, size_t size);
    hyUtil::Error write(const void* data, size_t size);

    // A text travels as its byte count (4 bytes, in the machine's order) and its UTF-8 bytes.
    hyUtil::Error read(hyString::IString& text);
    hyUtil::Error write(const hyString::IString& text);

    void close();

    // For the system calls that this class does not make; -1 when there is no connection.
    int descriptor() const { return m_descriptor; }

protected:
    int m_descriptor;

private:
    hyUtil::Error fail(const char* action, int cause) const;

    bool m_throws = false;
};

class ClientSocket : public Socket {
public:
    explicit ClientSocket(Address address) : m_address(std::move(address)) {}

    hyUtil::Error connect();

private:
    Address m_address;
};

} // namespace hyTCP
