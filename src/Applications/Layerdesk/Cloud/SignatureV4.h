// Signature Version 4, by which the object storage knows who sends a request.
#pragma once

#include <ctime>
#include <map>
#include <string>
#include <string_view>

namespace zoQ {

struct StorageCredentials {
    std::string accessKeyId;
    std::string secretAccessKey;
};

// Digests as lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

// Percent-encodes all but the unreserved characters and the slashes.
std::string encodePath(std::string_view path);

// Signs requests as of one moment. Paths are given encoded, exactly as they are sent.
class SignatureV4 {
public:
    using Headers = std::map<std::string, std::string>; // by lower-case name

    SignatureV4(StorageCredentials credentials, std::string region, std::time_t now);

    // The given headers, which must include "host", with those that authorize the request.
    Headers signedHeaders(const std::string& method, const std::string& path, Headers headers,
                          std::string_view body) const;

    // The query that lets anybody GET the path for so many seconds.
    std::string presignedQuery(const std::string& host, const std::string& path,
                               int lifetime) const;

private:
    std::string date() const { return m_timestamp.substr(0, m_timestamp.find('T')); }
    std::string scope() const;
    std::string signature(const std::string& method, const std::string& path,
                          const std::string& query, const Headers& headers,
                          const std::string& payloadHash) const;

    StorageCredentials m_credentials;
    std::string m_region;
    std::string m_timestamp; // 20130524T000000Z
};

} // namespace zoQ
