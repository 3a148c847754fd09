#pragma once

#include <QImage>
#include <QString>

namespace forms {

// Reads a picture carried in the program's resources: a Windows bitmap (.bmp), a PNG image
// (.png) or a Windows icon (.ico, its largest image with the transparency mask applied).
// These are read by the toolkit's built-in readers, named outright: letting the toolkit
// guess the format would load every image format plugin it has (and their libraries) while
// the window starts. Other files are read with the format guessed. A picture that cannot be
// read gives a null image.
QImage ReadStoredPicture(const QString& path);

// Reads a Windows icon file, whatever its name: its largest image, with the transparency
// mask applied; a null image if it cannot be read.
QImage ReadStoredIcon(const QString& path);

} // namespace forms
