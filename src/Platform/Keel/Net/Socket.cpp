#include "Keel/Net/Socket.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

namespace hyTCP {
namespace {

hyUtil::Error socketError(const std::string& action, int cause)
{
    return hyUtil::Error(cause, "Cannot " + action + ": " + std::generic_category().message(cause));
}

} // namespace

Socket::~Socket()
{
    close();
}

hyUtil::Error Socket::read(void* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t count = recv(m_descriptor, static_cast<char*>(data) + done, size - done, 0);
        if (count > 0)
            done += static_cast<size_t>(count);
        else if (count == 0 || errno != EINTR)
            return fail("read from the connection", count == 0 ? ECONNRESET : errno);
    }
    return {};
}

hyUtil::Error Socket::write(const void* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t count =
            send(m_descriptor, static_cast<const char*>(data) + done, size - done, MSG_NOSIGNAL);
        if (count >= 0)
            done += static_cast<size_t>(count);
        else if (errno != EINTR)
            return fail("write to the connection", errno);
    }
    return {};
}

hyUtil::Error Socket::read(hyString::IString& text)
{
    uint32_t size = 0;
    if (hyUtil::Error error = read(&size, sizeof size))
        return error;

    // The count is only the peer's word, so memory is taken as the bytes arrive.
    constexpr size_t kStep = 64 * 1024; // bytes
    std::string bytes;
    while (bytes.size() < size) {
        const size_t done = bytes.size();
        bytes.resize(std::min<size_t>(size, done + kStep));
        if (hyUtil::Error error = read(bytes.data() + done, bytes.size() - done))
            return error;
    }
    text = hyString::asIString(bytes);
    return {};
}

hyUtil::Error Socket::write(const hyString::IString& text)
{
    std::string bytes = hyString::asUTF8(text);
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return fail("write to the connection", EMSGSIZE);
    const auto size = static_cast<uint32_t>(bytes.size());
    bytes.insert(0, reinterpret_cast<const char*>(&size), sizeof size);
    return write(bytes.data(), bytes.size());
}

void Socket::close()
{
    if (m_descriptor >= 0)
        ::close(std::exchange(m_descriptor, -1));
}

hyUtil::Error Socket::fail(const char* action, int cause) const
{
    const hyUtil::Error error = socketError(action, cause);
    if (m_throws)
        throw error;
    return error;
}

hyUtil::Error ClientSocket::connect()
{
    close();
    const std::string port = std::to_string(m_address.port());
    const std::string action = "connect to " + m_address.host() + ":" + port;
    if (m_address.port() < 0 || m_address.port() > std::numeric_limits<uint16_t>::max())
        return socketError(action, EINVAL);

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(m_address.host().c_str(), port.c_str(), &hints, &found) != 0)
        return socketError(action, EHOSTUNREACH);
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> candidates(found, freeaddrinfo);

    int cause = EHOSTUNREACH;
    for (const addrinfo* candidate = found; candidate; candidate = candidate->ai_next) {
        m_descriptor = socket(candidate->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_descriptor >= 0 &&
            ::connect(m_descriptor, candidate->ai_addr, candidate->ai_addrlen) == 0) {
            // Messages are a few small writes, which would otherwise wait for acknowledgements.
            const int on = 1;
            setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return {};
        }
        cause = errno;
        close();
    }
    return socketError(action, cause);
}

} // namespace hyTCP
