#include "hyprocd/Protocol.h"

namespace hyprocd {
namespace {

void writeInteger(hyTCP::Socket& socket, int32_t value)
{
    socket.write(&value, sizeof value);
}

// The list grows as its strings arrive, whatever the count claims.
std::vector<hyString::IString> readList(hyTCP::Socket& socket)
{
    int32_t count = 0;
    socket.read(&count, sizeof count);
    std::vector<hyString::IString> list;
    for (int32_t i = 0; i < count; ++i)
        socket.read(list.emplace_back());
    return list;
}

} // namespace

Request readRequest(hyTCP::Socket& socket)
{
    Request request;
    socket.read(request.path);
    request.environment = readList(socket);
    request.arguments = readList(socket);
    return request;
}

void writeReply(hyTCP::Socket& socket, const Request& request)
{
    writeInteger(socket, request.error.num());
    if (request.error)
        socket.write(hyString::asIString(request.error.message()));
    else
        writeInteger(socket, request.processId);
}

void writeResponse(hyTCP::Socket& socket, const Response& response)
{
    writeInteger(socket, response.processId);
    writeInteger(socket, response.exitCode);
}

} // namespace hyprocd
