/*
 * Computes AWS Signature Version 4 for S3, either as request headers or as a query for a presigned
 * address. Both ways meet in signature(), which hashes a canonical form of the request and signs
 * that hash with a key derived from the secret. The timestamp is fixed at construction, so the
 * date, the scope and the signature of one object agree.
 */
#include "Layerdesk/Cloud/SignatureV4.h"

#include <QByteArray>
#include <QDateTime>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace zoQ {
namespace {

const std::string kAlgorithm = "AWS4-HMAC-SHA256";
const std::string kService = "s3";
const std::string kTerminator = "aws4_request";

std::string hex(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes).toHex().toStdString();
}

// Letters, digits and "-._~" stay as they are without being listed in `kept`. With an empty list
// the slashes of a scope become %2F, as a query value needs.
std::string percentEncoded(std::string_view text, const char* kept)
{
    return QByteArray(text.data(), int(text.size())).toPercentEncoding(kept).toStdString();
}

std::string digest(const EVP_MD* method, std::string_view bytes)
{
    unsigned char result[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    EVP_Digest(bytes.data(), bytes.size(), result, &size, method, nullptr);
    // Raw bytes, which may include zeros; building the string from a range keeps its full length.
    return {result, result + size};
}

// Returns raw bytes and not hexadecimal digits, because signature() feeds each result back in as
// the next key.
std::string hmac(const std::string& key, const std::string& text)
{
    unsigned char result[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), result, &size);
    return {result, result + size};
}

std::string namesOf(const SignatureV4::Headers& headers)
{
    std::string names;
    // The map iterates in order of name, which is the order the signature requires, for example
    // "host;x-amz-date".
    for (const auto& [name, value] : headers)
        names += (names.empty() ? "" : ";") + name;
    return names;
}

} // namespace

std::string md5Hex(std::string_view bytes)
{
    return hex(digest(EVP_md5(), bytes));
}

std::string sha256Hex(std::string_view bytes)
{
    return hex(digest(EVP_sha256(), bytes));
}

std::string encodePath(std::string_view path)
{
    return percentEncoded(path, "/");
}

SignatureV4::SignatureV4(StorageCredentials credentials, std::string region, std::time_t now)
    : m_credentials(std::move(credentials)), m_region(std::move(region)),
      m_timestamp(QDateTime::fromSecsSinceEpoch(now, Qt::UTC)
                      .toString(Qt::ISODate)
                      .remove('-')
                      .remove(':')
                      .toStdString())
{}

SignatureV4::Headers SignatureV4::signedHeaders(const std::string& method, const std::string& path,
                                                Headers headers, std::string_view body) const
{
    // The hash and the date join the headers before the signature is made, so that it covers them.
    // The authorization header comes last, since it carries the signature and cannot be part of
    // what is signed.
    const std::string payloadHash = sha256Hex(body);
    headers["x-amz-content-sha256"] = payloadHash;
    headers["x-amz-date"] = m_timestamp;
    const std::string authorization =
        kAlgorithm + " Credential=" + m_credentials.accessKeyId + '/' + scope() +
        ", SignedHeaders=" + namesOf(headers) +
        ", Signature=" + signature(method, path, "", headers, payloadHash);
    headers["authorization"] = authorization;
    return headers;
}

std::string SignatureV4::presignedQuery(const std::string& host, const std::string& path,
                                        int lifetime) const
{
    // In the order of their names, as the signature requires.
    const std::string query =
        "X-Amz-Algorithm=" + kAlgorithm +
        "&X-Amz-Credential=" + percentEncoded(m_credentials.accessKeyId + '/' + scope(), "") +
        "&X-Amz-Date=" + m_timestamp + "&X-Amz-Expires=" + std::to_string(lifetime) +
        "&X-Amz-SignedHeaders=host";
    // The signature covers the query without itself, so it is appended last. The host is the one
    // signed header, matching X-Amz-SignedHeaders, and a fixed word stands in place of a body
    // hash.
    return query + "&X-Amz-Signature=" +
           signature("GET", path, query, {{"host", host}}, "UNSIGNED-PAYLOAD");
}

std::string SignatureV4::scope() const
{
    // For region "us-east-1" this gives, for example, "20130524/us-east-1/s3/aws4_request".
    return date() + '/' + m_region + '/' + kService + '/' + kTerminator;
}

std::string SignatureV4::signature(const std::string& method, const std::string& path,
                                   const std::string& query, const Headers& headers,
                                   const std::string& payloadHash) const
{
    // The path goes in as given: encoding it again here would sign something other than what is
    // sent.
    std::string request = method + '\n' + path + '\n' + query + '\n';
    for (const auto& [name, value] : headers)
        request += name + ':' + value + '\n';
    // Each header line already ends in a newline, so this one makes the blank line that closes the
    // header block.
    request += '\n' + namesOf(headers) + '\n' + payloadHash;

    std::string key = "AWS4" + m_credentials.secretAccessKey;
    // The order is fixed by the scheme: the secret keys the date, that result keys the region, and
    // so on. The derived key is thus valid for one day, region and service.
    for (const std::string& part : {date(), m_region, kService, kTerminator})
        key = hmac(key, part);
    return hex(
        hmac(key, kAlgorithm + '\n' + m_timestamp + '\n' + scope() + '\n' + sha256Hex(request)));
}

} // namespace zoQ
