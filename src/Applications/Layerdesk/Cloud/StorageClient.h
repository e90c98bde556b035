// The three operations of an object storage that an upload needs. Each blocks until it is done.
#pragma once

#include "Layerdesk/Cloud/SignatureV4.h"

#include <optional>

namespace zoQ {

class StorageClient {
public:
    static constexpr const char* kRegion = "us-east-1";

    // The endpoint is a scheme and a host, perhaps with a port: "https://storage.example".
    StorageClient(std::string endpoint, StorageCredentials credentials, std::string bucket);

    // The ETag of the stored object; nothing after a failure.
    std::optional<std::string> putObject(const std::string& key, std::string_view content) const;

    // Whether the object can be seen.
    bool headObject(const std::string& key) const;

    // An address from which anybody can get the object for so many seconds. Nothing is sent.
    std::string presignedUrl(const std::string& key, int lifetime) const;

private:
    std::string host() const;
    std::string pathOf(const std::string& key) const;
    SignatureV4 signer() const;

    std::string m_endpoint;
    StorageCredentials m_credentials;
    std::string m_bucket;
};

} // namespace zoQ
