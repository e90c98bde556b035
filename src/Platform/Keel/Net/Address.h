// One end of a TCP connection.
#pragma once

#include <string>

namespace hyTCP {

class Address {
public:
    static constexpr const char* localhost = "127.0.0.1";

    Address(std::string host, int port) : m_host(std::move(host)), m_port(port) {}

    const std::string& host() const { return m_host; }
    int port() const { return m_port; }

private:
    std::string m_host;
    int m_port;
};

} // namespace hyTCP
