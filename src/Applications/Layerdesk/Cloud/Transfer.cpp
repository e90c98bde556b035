/*
 * Issues GET requests with Qt and handles the answers in lambdas connected to the signals of the
 * reply. A failed write or an oversized text aborts the reply, which still emits finished, so
 * success and failure both reach `done` through one handler. The download's file is shared by its
 * handlers and lives as long as they do.
 */
#include "Layerdesk/Cloud/Transfer.h"

#include "Keel/OS/AtomicFile.h"
#include "Layerdesk/Shell/MainWindow.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace zoQ {
namespace {

constexpr int kStallTimeout = 30000;     // ms
constexpr qint64 kMaxTextSize = 1 << 20; // bytes

// The reply deletes itself when it has finished, and with it the handlers that are connected to it.
QNetworkReply* startRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Counts from the last bytes that moved, so a long download may run on as long as data keeps
    // coming.
    request.setTransferTimeout(kStallTimeout);

    auto* network = new QNetworkAccessManager(MainWindow::get());
    QNetworkReply* reply = network->get(request);
    // The reply is a child of its manager and goes with it. deleteLater waits for the event loop,
    // so finished handlers connected after this one still find the reply alive.
    QObject::connect(reply, &QNetworkReply::finished, network, &QObject::deleteLater);
    return reply;
}

bool succeeded(const QNetworkReply* reply)
{
    return reply->error() == QNetworkReply::NoError &&
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// The server's word for it, as far as that makes a plain, visible file.
QString fileNameOf(const QUrl& url)
{
    QString name = url.fileName();
    // "my file.zip" becomes "my_file.zip" and ".profile" becomes "profile". A name of dots and
    // dashes alone ends up empty and is replaced below.
    name.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_").remove(QRegularExpression("^[.-]+"));
    return name.isEmpty() ? "download" : name;
}

QString unusedDownloadPath(const QString& name)
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    folder.mkpath(".");
    QString path = folder.filePath(name);
    // exists() follows links and is false for a broken one, hence the second test. The number goes
    // in front to keep the extension: "a.zip", then "2-a.zip", then "3-a.zip".
    for (int copy = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++copy)
        path = folder.filePath(QString::number(copy) + '-' + name);
    return path;
}

} // namespace

void fetchText(QString url, std::function<void(std::string)> done)
{
    const QUrl address(url);
    if (address.scheme() != "https" && address.scheme() != "http")
        return done({});

    QNetworkReply* reply = startRequest(address);
    QObject::connect(reply, &QNetworkReply::readyRead, [reply] {
        // Nothing is read until the end, so the bytes available are all that have arrived. More
        // than 1,048,576 of them end the request, and `done` gets the empty text.
        if (reply->bytesAvailable() > kMaxTextSize)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, [reply, done] {
        done(succeeded(reply) ? reply->readAll().toStdString() : "");
    });
}

void downloadFile(QString url, std::function<void(bool)> done,
                  std::function<void(double, double)> progress)
{
    const QUrl address(url);
    if (address.scheme() != "https")
        return done(false);
    const QString path = unusedDownloadPath(fileNameOf(address));
    // Opened before the request starts, so that a folder that cannot be written to fails without
    // any traffic.
    const auto file = std::make_shared<hyOS::AtomicFile>(path.toStdString());
    if (file->status())
        return done(false);

    QNetworkReply* reply = startRequest(address);
    QObject::connect(reply, &QNetworkReply::readyRead, [reply, file] {
        // A nonzero result is an error, here as with status() and commit().
        if (file->write(reply->readAll().toStdString()))
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress,
                     [progress](qint64 done, qint64 total) {
                         // Qt reports an unknown total as -1, which becomes 0 here.
                         progress(double(done), double(std::max<qint64>(total, 0)));
                     });
    QObject::connect(reply, &QNetworkReply::finished,
                     [reply, file, done] { done(succeeded(reply) && !file->commit()); });
}

} // namespace zoQ
