// The storage client against a loopback server that checks every signature with botocore.

#include "Layerdesk/Cloud/StorageClient.h"
#include "Layerdesk/Cloud/Upload.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

// The server and the client both get these values. A request passes only if the two sides work out
// the same signature from them.
constexpr char kKeyId[] = "AKIDLOOPBACKTEST";
constexpr char kSecret[] = "loopback/secret+key";
constexpr char kBucket[] = "models";

size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    // libcurl takes any other count than the one it handed over as an error and ends the transfer.
    return size * count;
}

// The status and body of a plain GET.
std::pair<long, std::string> fetch(const std::string& url)
{
    std::string body;
    // The status stays 0 when the transfer fails, so a lost connection can't be mistaken for an
    // answer such as 403.
    long status = 0;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Otherwise libcurl would shorten a/../b.stl to b.stl before sending, and the path would no
    // longer be the one that was signed.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return {status, body};
}

// Each test gets a server process of its own, so nothing stored by one test can be found by
// another.
class CloudStorage : public testing::Test {
protected:
    void SetUp() override
    {
        // The server needs the rest of the environment too, for instance the PATH by which python3
        // is found. The two additions reach only the child process.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("STORAGE_KEY_ID", kKeyId);
        environment.insert("STORAGE_SECRET", kSecret);
        m_server.setProcessEnvironment(environment);
        m_server.start("python3", {STORAGE_SERVER});
        // The first thing the server prints is its port. Waiting for that line also means that no
        // test sends a request before there is an address.
        ASSERT_TRUE(m_server.waitForReadyRead(20000)) << m_server.readAllStandardError().data();
        m_endpoint = "http://127.0.0.1:" + m_server.readLine().trimmed().toStdString();
    }

    void TearDown() override
    {
        m_server.kill();
        m_server.waitForFinished();
        // The variables belong to the whole test process, and the upload test counts on their
        // absence when it begins.
        for (const char* variable :
             {"ZO_S3_ACCESS_KEY_ID", "ZO_S3_SECRET_ACCESS_KEY", "ZO_S3_BUCKET"})
            qunsetenv(variable);
    }

    zoQ::StorageClient client(const char* secret = kSecret) const
    {
        // Each call makes a new client, so a test can change the secret while the key id and
        // bucket stay right.
        return {m_endpoint, {kKeyId, secret}, kBucket};
    }

    QProcess m_server;
    std::string m_endpoint;
};

TEST_F(CloudStorage, PutHeadAndThePresignedAddressPassTheChecks)
{
    const std::string content(200000, 'x');
    // The keys hold what is easily encoded wrongly: spaces, quotes, letters outside ASCII, dot
    // segments, and characters with a meaning in addresses. A bare ? would start the query, and a
    // bare % an escape.
    for (const std::string& key : {std::string("plain.stl"), std::string("Zoë's part (2).stl"),
                                   std::string("a/../b.stl"), std::string("100% & more?.stl")}) {
        const auto etag = client().putObject(key, content);
        ASSERT_TRUE(etag) << key;
        // The server answers with the MD5 of what it received, in quotes, so a match shows that
        // the content arrived whole.
        EXPECT_EQ(*etag, '"' + zoQ::md5Hex(content) + '"');
        EXPECT_TRUE(client().headObject(key)) << key;

        const std::string url = client().presignedUrl(key, 604800);
        const auto [status, body] = fetch(url);
        EXPECT_EQ(status, 200) << url;
        EXPECT_EQ(body, content) << key;
        // Any change to the address breaks its signature.
        EXPECT_EQ(fetch(url + "x").first, 403);
    }
    EXPECT_FALSE(client().headObject("never-stored.stl"));
}

TEST_F(CloudStorage, AWrongSecretIsRefused)
{
    // Only the secret differs from the working client, so it is the signature that fails.
    EXPECT_FALSE(client("not the secret").putObject("plain.stl", "solid"));
    EXPECT_FALSE(client("not the secret").headObject("plain.stl"));
}

TEST_F(CloudStorage, AnUploadGivesAnAddressOnlyWhenEverythingIsThere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("part.stl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("solid part\nendsolid part\n");
    // Closing writes out what QFile still buffers; the upload reads the file by its path.
    file.close();

    // The settings come from the environment at each call; without them nothing is sent.
    EXPECT_EQ(zoQ::uploadModel(m_endpoint, path, "part"), "");
    qputenv("ZO_S3_ACCESS_KEY_ID", kKeyId);
    qputenv("ZO_S3_SECRET_ACCESS_KEY", kSecret);
    qputenv("ZO_S3_BUCKET", kBucket);

    const QString address = zoQ::uploadModel(m_endpoint, path, "Zoë part");
    ASSERT_FALSE(address.isEmpty());
    // The plain GET carries no credentials, so the address alone must be enough to fetch the
    // model.
    EXPECT_EQ(fetch(address.toStdString()).second, "solid part\nendsolid part\n");

    // An unreadable file sends nothing and gives no address.
    EXPECT_EQ(zoQ::uploadModel(m_endpoint, folder.filePath("missing.stl"), "missing"), "");
    // A folder exists but can't be read as a file, so a test for existence alone wouldn't catch
    // it.
    EXPECT_EQ(zoQ::uploadModel(m_endpoint, folder.path(), "folder"), "");
}

} // namespace
