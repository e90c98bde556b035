// Puts a model file into cloud storage, for a service to fetch.
#pragma once

#include <QString>

#include <string>

namespace zoQ {

// Stores the file as "<name>.stl" and gives an address from which anybody can download it for seven
// days; the empty string after any failure. Blocks until it is done.
//
// The account comes from the environment: ZO_S3_ACCESS_KEY_ID, ZO_S3_SECRET_ACCESS_KEY and
// ZO_S3_BUCKET.
QString s3FileUpload(QString path, QString name);

// The same, to the storage at another endpoint (see StorageClient).
QString uploadModel(const std::string& endpoint, const QString& path, const QString& name);

} // namespace zoQ
