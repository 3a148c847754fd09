#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QString>
#include <optional>

// What a stored layout's values are read from: the files the program carries, the fonts the
// layout names and the pictures it holds.
namespace forms {

// The bytes of a file: one the program carries in its resources (a path that starts with
// ":"), taken where it lies without a copy when it is stored uncompressed, or one on disk.
// Nothing if there is no such file or it cannot be read.
std::optional<QByteArray> ReadStoredFile(const QString& path);

// The installed font that stands in for a font named in a stored layout. The layout names
// "MS Sans Serif" or "Tahoma" with a negative height (the character height in pixels, -11
// being 8 points at 96 dpi). Both map to WenQuanYi Micro Hei, which has Latin and Chinese
// glyphs and measures a text height of 13 pixels for a character height of 11.
QFont StoredFont(const QString& name, int height);

// The family every stored font name maps to.
QString MappedFontFamily();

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
