#include "hyprocd/PeerOwner.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace hyprocd {
namespace {

constexpr int kListening = 0x0A; // the kernel's TCP_LISTEN

// The kernel prints an address as 32-bit words of its own byte order, eight hex digits each.
bool parseEndpoint(std::string_view text, Endpoint& endpoint)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || (colon != 8 && colon != 32))
        return false;
    const size_t words = colon / 8;
    std::array<uint8_t, 16> bytes{};
    for (size_t word = 0; word < words; ++word) {
        uint32_t value = 0;
        const char* first = text.data() + 8 * word;
        if (std::from_chars(first, first + 8, value, 16).ptr != first + 8)
            return false;
        std::memcpy(bytes.data() + 4 * word, &value, sizeof value);
    }
    if (words == 1) {
        endpoint.address = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        std::copy_n(bytes.begin(), 4, endpoint.address.begin() + 12);
    } else {
        endpoint.address = bytes;
    }
    const std::string_view port = text.substr(colon + 1);
    return std::from_chars(port.data(), port.data() + port.size(), endpoint.port, 16).ptr ==
           port.data() + port.size();
}

bool isWildcard(const std::array<uint8_t, 16>& address)
{
    constexpr std::array<uint8_t, 16> kAny{}, kMappedAny{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return address == kAny || address == kMappedAny;
}

std::optional<Endpoint> endpointOf(const sockaddr_storage& address)
{
    Endpoint endpoint;
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        endpoint.address = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        std::memcpy(endpoint.address.data() + 12, &v4.sin_addr, 4);
        endpoint.port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        std::memcpy(endpoint.address.data(), &v6.sin6_addr, 16);
        endpoint.port = ntohs(v6.sin6_port);
    } else {
        return std::nullopt;
    }
    return endpoint;
}

std::string contentsOf(const char* path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

std::vector<SocketEntry> parseSocketTable(std::string_view text)
{
    std::vector<SocketEntry> entries;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        SocketEntry entry;
        int timeout = 0;
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >>
              entry.owner >> timeout >> entry.inode) ||
            slot.back() != ':' || !parseEndpoint(local, entry.local) ||
            !parseEndpoint(remote, entry.remote) ||
            std::from_chars(state.data(), state.data() + state.size(), entry.state, 16).ptr !=
                state.data() + state.size())
            continue;
        entries.push_back(entry);
    }
    return entries;
}

std::optional<uid_t> peerOwner(const std::vector<SocketEntry>& entries, const Endpoint& ours,
                               const Endpoint& theirs)
{
    const auto peer = std::find_if(entries.begin(), entries.end(), [&](const SocketEntry& entry) {
        return entry.local == theirs && entry.remote == ours && entry.state != kListening;
    });
    if (peer == entries.end())
        return std::nullopt;
    if (peer->inode != 0)
        return peer->owner;

    // Not every kernel tells the owner of a connection that waits to be accepted. It waits in the
    // listener on the peer's port: on its address or, failing that, on every address.
    std::optional<uid_t> owner;
    for (const SocketEntry& entry : entries) {
        if (entry.state != kListening || entry.local.port != theirs.port)
            continue;
        if (entry.local.address == theirs.address)
            return entry.owner;
        if (!owner && isWildcard(entry.local.address))
            owner = entry.owner;
    }
    return owner;
}

std::optional<uid_t> peerOwner(int descriptor)
{
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
        getpeername(descriptor, reinterpret_cast<sockaddr*>(&remote), &remoteSize) != 0)
        return std::nullopt;
    const std::optional<Endpoint> ours = endpointOf(local), theirs = endpointOf(remote);
    if (!ours || !theirs)
        return std::nullopt;

    // An IPv4 connection may have a dual-stack socket at its other end, which tcp6 lists.
    std::vector<SocketEntry> entries = parseSocketTable(contentsOf("/proc/net/tcp"));
    const std::vector<SocketEntry> entries6 = parseSocketTable(contentsOf("/proc/net/tcp6"));
    entries.insert(entries.end(), entries6.begin(), entries6.end());
    return peerOwner(entries, *ours, *theirs);
}

} // namespace hyprocd
