#include "Layerdesk/Cloud/Upload.h"

#include "Keel/OS/File.h"
#include "Layerdesk/Cloud/StorageClient.h"

#include <chrono>
#include <thread>

namespace zoQ {
namespace {

constexpr int kAddressLifetime = 7 * 24 * 60 * 60; // s
constexpr int kMaxLooks = 10;
constexpr std::chrono::seconds kPauseAfterLook{1};

std::string setting(const char* variable)
{
    return qgetenv(variable).toStdString();
}

// A new object may take a moment to appear. One that does not is still stored, as its ETag showed.
void waitUntilVisible(const StorageClient& client, const std::string& key)
{
    for (int look = 0; look < kMaxLooks && !client.headObject(key); ++look)
        std::this_thread::sleep_for(kPauseAfterLook);
}

} // namespace

QString s3FileUpload(QString path, QString name)
{
    return uploadModel(std::string("https://s3.") + StorageClient::kRegion + ".amazonaws.com", path,
                       name);
}

QString uploadModel(const std::string& endpoint, const QString& path, const QString& name)
{
    const StorageCredentials credentials{setting("ZO_S3_ACCESS_KEY_ID"),
                                         setting("ZO_S3_SECRET_ACCESS_KEY")};
    const std::string bucket = setting("ZO_S3_BUCKET");
    if (credentials.accessKeyId.empty() || credentials.secretAccessKey.empty() || bucket.empty())
        return {};

    std::string content;
    if (hyOS::readFile(path.toStdString(), content))
        return {};

    const StorageClient client(endpoint, credentials, bucket);
    const std::string key = name.toStdString() + ".stl";
    if (client.putObject(key, content) != '"' + md5Hex(content) + '"')
        return {};
    waitUntilVisible(client, key);
    return QString::fromStdString(client.presignedUrl(key, kAddressLifetime));
}

} // namespace zoQ
