// Which dropped files are meshes and which are documents.
#pragma once

#include <QStringList>
#include <QUrl>

namespace zoQ {

// The local path of a file address.
QString getFilePath(const QUrl& address);

struct DroppedFiles {
    // STL, then OBJ, then 3MF, each in drop order.
    QStringList meshes;
    QStringList documents;
};

// Paths that are no regular file or match no pattern are left out.
DroppedFiles sortDroppedFiles(const QStringList& paths);

} // namespace zoQ
