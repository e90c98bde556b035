/*
 * Sends signed PUT and HEAD requests through libcurl and builds presigned addresses. Each
 * operation encodes its path once and uses the same text in the URL and in the signature, since
 * any difference would make the server refuse it. A Request wraps one curl handle: its constructor
 * sets what all exchanges share, and head() or put() adds the method and performs it.
 */
#include "Layerdesk/Cloud/StorageClient.h"

#include <curl/curl.h>

#include <memory>

namespace zoQ {
namespace {

constexpr long kTimeout = 30000;            // ms, to connect and for a whole request
// With the time limit above, a body can have at most about 30 s x 50,000,000 bytes/s = 1.5 GB
// before its upload times out.
constexpr curl_off_t kMaxRate = 50'000'000; // bytes/s, each way

// One exchange with the server, whose certificate libcurl verifies. Redirects are not followed.
class Request {
public:
    Request(const std::string& url, const SignatureV4::Headers& headers)
    {
        // Appending returns the head of the list, so ownership is released to the call and taken
        // back from its result.
        for (const auto& [name, value] : headers)
            m_headers.reset(curl_slist_append(m_headers.release(), (name + ": " + value).c_str()));
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_HTTPHEADER, m_headers.get());
        // A key is no file path: "a/../b" is not "b", and must not lead out of the bucket.
        set(CURLOPT_PATH_AS_IS, 1L);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, kTimeout);
        set(CURLOPT_CONNECTTIMEOUT_MS, kTimeout);
        set(CURLOPT_MAX_SEND_SPEED_LARGE, kMaxRate);
        set(CURLOPT_MAX_RECV_SPEED_LARGE, kMaxRate);
        set(CURLOPT_WRITEFUNCTION, &discard);
    }

    bool head()
    {
        set(CURLOPT_NOBODY, 1L);
        return perform();
    }

    // libcurl gets a pointer to the parameter itself, which takeFront shortens as it reads. That
    // holds because perform() finishes before put() returns.
    bool put(std::string_view body)
    {
        set(CURLOPT_UPLOAD, 1L);
        set(CURLOPT_INFILESIZE_LARGE, curl_off_t(body.size()));
        set(CURLOPT_READFUNCTION, &takeFront);
        set(CURLOPT_READDATA, &body);
        return perform();
    }

    // Reads the last response, so it is of use only after head() or put(). A header that is absent
    // gives an empty string, which putObject passes on as an empty ETag and not as a failure.
    std::string responseHeader(const char* name) const
    {
        curl_header* header = nullptr;
        const CURLHcode code = curl_easy_header(m_curl.get(), name, 0, CURLH_HEADER, -1, &header);
        return code == CURLHE_OK ? header->value : "";
    }

private:
    // Claims all bytes as handled, since a smaller count would make libcurl abort. Without this
    // callback the body would go to standard output.
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    // Copies as much as fits and drops it from the front: 100,000 bytes through a buffer of 65,536
    // go as 65,536 and then 34,464. An empty rest returns 0, the end of the data.
    static size_t takeFront(char* buffer, size_t size, size_t count, void* context)
    {
        auto& rest = *static_cast<std::string_view*>(context);
        const size_t taken = rest.copy(buffer, size * count);
        rest.remove_prefix(taken);
        return taken;
    }

    // curl_easy_setopt is variadic and converts nothing, so the value must already have the type
    // the option expects: hence 1L and curl_off_t at the calls.
    template <class T>
    void set(CURLoption option, T value)
    {
        curl_easy_setopt(m_curl.get(), option, value);
    }

    bool perform()
    {
        // Stays 0 when the transfer itself fails, which counts as failure below. Any 2xx status
        // succeeds; a redirect such as 301 gives 3 and does not.
        long status = 0;
        if (curl_easy_perform(m_curl.get()) == CURLE_OK)
            curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2;
    }

    // libcurl keeps a pointer to this list without copying it. Members are destroyed in reverse
    // order, so the handle declared below goes first.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> m_curl{curl_easy_init(), curl_easy_cleanup};
};

} // namespace

StorageClient::StorageClient(std::string endpoint, StorageCredentials credentials,
                             std::string bucket)
    : m_endpoint(std::move(endpoint)), m_credentials(std::move(credentials)),
      m_bucket(std::move(bucket))
{}

std::optional<std::string> StorageClient::putObject(const std::string& key,
                                                    std::string_view content) const
{
    const std::string path = pathOf(key);
    const SignatureV4::Headers headers = {{"host", host()},
                                          {"content-type", "application/octet-stream"}};
    Request request(m_endpoint + path, signer().signedHeaders("PUT", path, headers, content));
    if (!request.put(content))
        return std::nullopt;
    return request.responseHeader("ETag");
}

bool StorageClient::headObject(const std::string& key) const
{
    const std::string path = pathOf(key);
    // A HEAD request has no body, so the hash of zero bytes is signed.
    return Request(m_endpoint + path, signer().signedHeaders("HEAD", path, {{"host", host()}}, ""))
        .head();
}

std::string StorageClient::presignedUrl(const std::string& key, int lifetime) const
{
    const std::string path = pathOf(key);
    return m_endpoint + path + '?' + signer().presignedQuery(host(), path, lifetime);
}

std::string StorageClient::host() const
{
    return m_endpoint.substr(m_endpoint.rfind('/') + 1);
}

std::string StorageClient::pathOf(const std::string& key) const
{
    // The bucket is part of the path, not of the host name: bucket "b" and key "x y/z" give
    // "/b/x%20y/z".
    return encodePath('/' + m_bucket + '/' + key);
}

SignatureV4 StorageClient::signer() const
{
    // Made anew for each operation, so that the signature carries the current time.
    return {m_credentials, kRegion, std::time(nullptr)};
}

} // namespace zoQ
