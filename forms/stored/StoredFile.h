#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace forms {

// The bytes of a file: one the program carries in its resources (a path that starts with
// ":"), taken where it lies without a copy when it is stored uncompressed, or one on disk.
// Nothing if there is no such file or it cannot be read.
std::optional<QByteArray> ReadStoredFile(const QString& path);

} // namespace forms
