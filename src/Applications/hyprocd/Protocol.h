// What the daemon and its parent say to one another. The parent listens on a port of the local
// host, and the daemon connects to it twice:
//
//     first connection    parent: the program's path, the environment (a list), the arguments (a
//     list)
//                         daemon: 0 and the process id, or an error number and its message
//     second connection   daemon: a process id and an exit code, for each program that ends
//
// The parent has to be of the daemon's own user: a connection whose other end belongs to another
// user is closed before anything is read from it (PeerOwner.h).
//
// An integer is 4 bytes in the machine's order, a string is as hyTCP::Socket writes it, and a list
// is an integer count followed by that many strings. A report may overtake its program's reply.
//
// The functions here expect a socket in throwing mode.
#pragma once

#include "Keel/Net/Socket.h"

#include <cstdint>
#include <vector>

namespace hyprocd {

struct Request {
    hyString::IString path;
    std::vector<hyString::IString> environment; // each NAME=value
    std::vector<hyString::IString> arguments;   // without the program's name

    // The reply.
    hyUtil::Error error;
    int32_t processId = 0;
};

struct Response {
    int32_t processId;
    int32_t exitCode; // -1 when a signal ended the program
};

Request readRequest(hyTCP::Socket& socket);
void writeReply(hyTCP::Socket& socket, const Request& request);
void writeResponse(hyTCP::Socket& socket, const Response& response);

} // namespace hyprocd
