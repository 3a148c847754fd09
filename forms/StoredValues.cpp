#include "forms/StoredValues.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <cstdlib>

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

QString MappedFontFamily() {
    return QStringLiteral("WenQuanYi Micro Hei");
}

QFont StoredFont(const QString& name, int height) {
    Q_UNUSED(name); // every stored name maps to the one installed family
    QFont font(MappedFontFamily());
    // A negative stored height is the character height without internal leading; the
    // mapped font's pixel size is that character height. A positive height includes the
    // internal leading, which for this family is about a sixth of the size.
    const int characterHeight = height < 0 ? -height : (height * 11 + 6) / 13;
    font.setPixelSize(characterHeight > 0 ? characterHeight : 1);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

namespace {

QImage ReadWithBuiltInReader(QIODevice* device, const char* format) {
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

quint32 Dword(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 Word(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// The colour rows of an uncompressed device-independent bitmap whose information header
// starts at `header` and whose rows start at `rows`: 1, 4 or 8 bits per pixel through the
// colour table, or 24 or 32 bits of blue, green, red (and alpha, kept only if `withAlpha`).
// `height` rows, bottom up. A null image for anything else or for data that falls short.
QImage DecodeBitmapRows(const QByteArray& data, qsizetype header, qsizetype rows, int height,
                        bool withAlpha) {
    if (header < 0 || data.size() - header < 40) {
        return {};
    }
    const quint32 headerSize = Dword(data, header);
    const qint32 width = static_cast<qint32>(Dword(data, header + 4));
    const quint16 bitCount = Word(data, header + 14);
    const quint32 compression = Dword(data, header + 16);
    const quint32 colorsUsed = Dword(data, header + 32);
    if (headerSize < 40 || headerSize > 1024 || width <= 0 || width > 4096 || height <= 0 ||
        height > 4096 || compression != 0 || colorsUsed > 256 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        return {};
    }
    const qsizetype colorTable = header + headerSize;
    const qsizetype colors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1 << bitCount : 0);
    const qsizetype rowBytes = (qsizetype(width) * bitCount + 31) / 32 * 4;
    if (colorTable + colors * 4 > data.size() || rows < 0 || rows > data.size() ||
        rowBytes * height > data.size() - rows) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar* in = bytes + rows + (height - 1 - y) * rowBytes;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                const int shift = 8 - bitCount * (x % perByte + 1);
                const int index = (in[x / perByte] >> shift) & ((1 << bitCount) - 1);
                const uchar* entry = bytes + colorTable + qMin<qsizetype>(index, colors - 1) * 4;
                out[x] = colors > 0 ? qRgb(entry[2], entry[1], entry[0]) : qRgb(0, 0, 0);
            } else {
                const uchar* p = in + x * (bitCount / 8);
                const int alpha = bitCount == 32 && withAlpha ? p[3] : 255;
                out[x] = qRgba(p[2], p[1], p[0], alpha);
            }
        }
    }
    return image;
}

// An icon image is a bitmap without its file header, twice as high as the picture: the colour
// rows, then a one-bit mask in which a set bit marks a transparent pixel (all rows bottom up).
QImage DecodeIconBitmap(const QByteArray& data, qsizetype header, qsizetype end) {
    if (header < 0 || end > data.size() || end - header < 40) {
        return {};
    }
    const quint32 headerSize = Dword(data, header);
    const qint32 width = static_cast<qint32>(Dword(data, header + 4));
    const qint32 height = static_cast<qint32>(Dword(data, header + 8)) / 2;
    const quint16 bitCount = Word(data, header + 14);
    const quint32 colorsUsed = Dword(data, header + 32);
    const qsizetype colors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1 << bitCount : 0);
    const qsizetype rows = header + headerSize + colors * 4;
    const QByteArray icon = data.left(end);
    QImage image = DecodeBitmapRows(icon, header, rows, height, bitCount == 32);
    if (image.isNull()) {
        return {};
    }
    const qsizetype maskStart = rows + (qsizetype(width) * bitCount + 31) / 32 * 4 * height;
    const qsizetype maskRowBytes = (qsizetype(width) + 31) / 32 * 4;
    if (maskStart + maskRowBytes * height > end) {
        return {};
    }
    // Pictures without alpha values leave transparency to the mask alone.
    bool anyAlpha = false;
    for (int y = 0; y < height && !anyAlpha; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width && !anyAlpha; ++x) {
            anyAlpha = qAlpha(row[x]) != 0;
        }
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    for (int y = 0; y < height; ++y) {
        const uchar* mask = bytes + maskStart + (height - 1 - y) * maskRowBytes;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (mask[x / 8] & (0x80 >> (x % 8))) {
                row[x] = qRgba(0, 0, 0, 0);
            } else if (!anyAlpha) {
                row[x] |= 0xff000000u;
            }
        }
    }
    return image;
}

// The icon file's directory lists its images; the largest (then the deepest) is taken.
QImage ReadIcon(QByteArray data) {
    constexpr qsizetype kDirectorySize = 6;
    constexpr qsizetype kEntrySize = 16;
    if (data.size() < kDirectorySize || Word(data, 0) != 0 || Word(data, 2) != 1) {
        return {};
    }
    const int count = Word(data, 4);
    if (count == 0 || data.size() < kDirectorySize + kEntrySize * count) {
        return {};
    }
    int best = 0;
    qint64 bestArea = -1;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirectorySize + kEntrySize * i;
        const int width = uchar(data[entry]) == 0 ? 256 : uchar(data[entry]);
        const int height = uchar(data[entry + 1]) == 0 ? 256 : uchar(data[entry + 1]);
        const int bits = Word(data, entry + 6);
        const qint64 area = qint64(width) * height;
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    const qsizetype entry = kDirectorySize + kEntrySize * best;
    const quint32 size = Dword(data, entry + 8);
    const quint32 offset = Dword(data, entry + 12);
    if (offset > quint64(data.size()) || size > quint64(data.size()) - offset) {
        return {};
    }
    if (data.mid(offset, 4) == QByteArray("\x89PNG")) {
        QByteArray png = data.mid(offset, size);
        QBuffer buffer(&png);
        buffer.open(QIODevice::ReadOnly);
        return ReadWithBuiltInReader(&buffer, "PNG").convertToFormat(QImage::Format_ARGB32);
    }
    return DecodeIconBitmap(data, offset, qsizetype(offset) + size);
}

// A bitmap file: a 14-byte file header with the rows' offset, then the bitmap. Kinds the
// decoder above does not take (compressed, 16 bits, old headers) go to the built-in reader.
QImage ReadBitmap(const QByteArray& data) {
    constexpr qsizetype kFileHeaderSize = 14;
    if (data.size() >= kFileHeaderSize + 40 && data.startsWith("BM")) {
        const qint32 height = static_cast<qint32>(Dword(data, kFileHeaderSize + 8));
        const QImage image =
            DecodeBitmapRows(data, kFileHeaderSize, Dword(data, 10), height, false);
        if (!image.isNull()) {
            return image;
        }
    }
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadWithBuiltInReader(&buffer, "BMP");
}

QByteArray FileContents(const QString& path) {
    return ReadStoredFile(path).value_or(QByteArray());
}

} // namespace

QImage ReadStoredIcon(const QString& path) {
    return ReadIcon(FileContents(path));
}

QImage ReadStoredPicture(const QString& path) {
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("ico")) {
        return ReadStoredIcon(path);
    }
    if (suffix == QLatin1String("bmp")) {
        return ReadBitmap(FileContents(path));
    }
    if (suffix == QLatin1String("png")) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? ReadWithBuiltInReader(&file, "PNG") : QImage();
    }
    return QImage(path);
}

} // namespace forms
