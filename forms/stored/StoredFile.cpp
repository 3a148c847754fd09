#include "StoredFile.h"

#include <QFile>
#include <QResource>

namespace forms {

std::optional<QByteArray> ReadStoredFile(const QString& path) {
    if (path.startsWith(QLatin1Char(':'))) {
        // Read in place: a resource opened as a file would be copied through the file
        // device's buffer first.
        const QResource resource(path);
        if (!resource.isValid()) {
            return std::nullopt;
        }
        QByteArray bytes = resource.uncompressedData();
        if (bytes.isNull()) {
            // A folder of resources, or data that does not decompress.
            return std::nullopt;
        }
        return bytes;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

} // namespace forms
