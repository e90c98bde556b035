// Who holds the other end of a TCP connection within this machine. Linux lists the TCP sockets of
// the network in /proc/net/tcp and /proc/net/tcp6, each with its two ends, its state, the user
// that owns it and its inode; the entry whose ends are those of our connection reversed is the
// peer's.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hyprocd {

// An IPv4 address is held in its IPv6-mapped form, as dual-stack sockets show it in tcp6.
struct Endpoint {
    std::array<uint8_t, 16> address{};
    uint16_t port = 0;

    bool operator==(const Endpoint& other) const
    {
        return address == other.address && port == other.port;
    }
};

struct SocketEntry {
    Endpoint local;
    Endpoint remote;
    int state = 0;
    uid_t owner = 0;
    // 0 while a connection waits in its listener to be accepted: no program holds it yet.
    unsigned long inode = 0;
};

// The entries of the text of /proc/net/tcp or /proc/net/tcp6. Lines that are not entries, such as
// the heading, are skipped.
std::vector<SocketEntry> parseSocketTable(std::string_view text);

// The owner of the peer's end of the connection from `ours` to `theirs`: the program's that holds
// it, or, before one has accepted it, that of the listener in which it waits.
std::optional<uid_t> peerOwner(const std::vector<SocketEntry>& entries, const Endpoint& ours,
                               const Endpoint& theirs);

// The same for a connected socket, from the running system's tables.
std::optional<uid_t> peerOwner(int descriptor);

} // namespace hyprocd
