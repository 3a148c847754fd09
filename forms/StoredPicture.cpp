/*
 * Loads a picture in the way its file name's suffix selects and returns a null image on failure.
 * For an icon the whole file is read into memory, the best directory entry is chosen, and its
 * bytes are decoded as a PNG or as a bitmap without file header, whose mask is then applied. The
 * helpers that read numbers check no bounds, so their callers compare sizes with the data first.
 */
#include "StoredPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

namespace forms {

namespace {

QImage ReadWithBuiltInReader(QIODevice* device, const char* format) {
    QImageReader reader(device, format);
    // With detection off, the given format alone decides; content of another format gives a null
    // image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

quint32 Dword(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

quint16 Word(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

// An icon image is a bitmap without its file header, twice as high as the picture: the colour
// rows, then a one-bit mask in which a set bit marks a transparent pixel (all rows bottom up).
QImage ReadIconBitmap(const QByteArray& dib) {
    constexpr qsizetype fileHeaderSize = 14;
    // The header fields read below end at byte 36, so 40 bytes cover them.
    if (dib.size() < 40) {
        return {};
    }
    const quint32 headerSize = Dword(dib, 0);
    const qint32 width = static_cast<qint32>(Dword(dib, 4));
    const qint32 height = static_cast<qint32>(Dword(dib, 8)) / 2;
    const quint16 bitCount = Word(dib, 14);
    const quint32 compression = Dword(dib, 16);
    const quint32 colorsUsed = Dword(dib, 32);
    // The limits also keep the size arithmetic below small. A negative height, which would mean
    // rows stored top down, is refused as well.
    if (headerSize < 40 || headerSize > 1024 || width <= 0 || width > 1024 || height <= 0 ||
        height > 1024 || compression != 0 || colorsUsed > 256 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)) {
        return {};
    }
    // A count of zero means the full table for up to 8 bits, so 256 colours at 8 bits, and no
    // table at 24 or 32. An entry takes 4 bytes.
    const qsizetype colors = colorsUsed != 0 ? colorsUsed : (bitCount <= 8 ? 1 << bitCount : 0);
    // Rows are padded to whole 4-byte units: 17 pixels at 24 bits are 408 bits, hence 52 bytes,
    // and their mask row takes 4.
    const qsizetype colorRowBytes = (qsizetype(width) * bitCount + 31) / 32 * 4;
    const qsizetype maskRowBytes = (qsizetype(width) + 31) / 32 * 4;
    const qsizetype colorStart = headerSize + colors * 4;
    const qsizetype maskStart = colorStart + colorRowBytes * height;
    if (dib.size() < maskStart + maskRowBytes * height) {
        return {};
    }

    QImage image;
    if (bitCount == 32) {
        // Colour rows with their own alpha channel.
        image = QImage(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.scanLine(y),
                        dib.constData() + colorStart + (height - 1 - y) * colorRowBytes,
                        size_t(width) * 4);
        }
        // Pictures without alpha values leave transparency to the mask alone.
        bool anyAlpha = false;
        for (int y = 0; y < height && !anyAlpha; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width && !anyAlpha; ++x) {
                anyAlpha = qAlpha(row[x]) != 0;
            }
        }
        if (!anyAlpha) {
            // The copied alpha values are all 0. RGB32 ignores them, so the way through it makes
            // each pixel opaque; otherwise the whole picture would stay invisible.
            image =
                image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
        }
    } else {
        // The colour rows as a bitmap file of the picture's own height.
        QByteArray file(fileHeaderSize, '\0');
        file[0] = 'B';
        file[1] = 'M';
        // The file's length ends where the mask would start, because the mask is left out of it.
        qToLittleEndian<quint32>(quint32(fileHeaderSize + maskStart), file.data() + 2);
        qToLittleEndian<quint32>(quint32(fileHeaderSize + colorStart), file.data() + 10);
        QByteArray info = dib.left(colorStart);
        // The icon's header gives the doubled height, 64 for a picture of 32 rows; unchanged, it
        // would make the reader expect rows that aren't there.
        qToLittleEndian<qint32>(height, info.data() + 8);
        qToLittleEndian<quint32>(0, info.data() + 20); // image size: taken from the rows
        file += info;
        file += dib.mid(colorStart, colorRowBytes * height);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        image = ReadWithBuiltInReader(&buffer, "BMP").convertToFormat(QImage::Format_ARGB32);
        // A failed read gives an empty size and ends here too, before the mask loop writes to rows
        // of the expected size.
        if (image.size() != QSize(width, height)) {
            return {};
        }
    }
    for (int y = 0; y < height; ++y) {
        const auto* mask = reinterpret_cast<const uchar*>(dib.constData() + maskStart +
                                                          (height - 1 - y) * maskRowBytes);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the second byte. A clear
            // bit leaves the pixel as decoded, with its own alpha.
            if (mask[x / 8] & (0x80 >> (x % 8))) {
                row[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    return image;
}

// The icon file's directory lists its images; the largest (then the deepest) is taken.
QImage ReadIcon(const QByteArray& data) {
    constexpr qsizetype directorySize = 6;
    constexpr qsizetype entrySize = 16;
    if (data.size() < directorySize || Word(data, 0) != 0 || Word(data, 2) != 1) {
        return {};
    }
    const int count = Word(data, 4);
    if (data.size() < directorySize + entrySize * count) {
        return {};
    }
    int best = -1;
    qint64 bestArea = -1;
    int bestBits = -1;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = directorySize + entrySize * i;
        // One byte can't hold 256, so 0 stands for it.
        const int width = uchar(data[entry]) == 0 ? 256 : uchar(data[entry]);
        const int height = uchar(data[entry + 1]) == 0 ? 256 : uchar(data[entry + 1]);
        const int bits = Word(data, entry + 6);
        const qint64 area = qint64(width) * height;
        // A 48 × 48 image with 4 bits beats a 32 × 32 one with 32 bits; depth matters only between
        // equal areas, and of full equals the first stays.
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    if (best < 0) {
        return {};
    }
    const qsizetype entry = directorySize + entrySize * best;
    const quint32 size = Dword(data, entry + 8);
    const quint32 offset = Dword(data, entry + 12);
    // The offset is checked first so that the subtraction can't wrap; adding the two 32-bit values
    // instead could overflow and let a bad entry pass.
    if (offset > quint64(data.size()) || size > quint64(data.size()) - offset) {
        return {};
    }
    QByteArray image = data.mid(offset, size);
    // A PNG entry is a complete file with its own transparency, so it needs no mask step.
    if (image.startsWith("\x89PNG")) {
        QBuffer buffer(&image);
        buffer.open(QIODevice::ReadOnly);
        return ReadWithBuiltInReader(&buffer, "PNG").convertToFormat(QImage::Format_ARGB32);
    }
    return ReadIconBitmap(image);
}

} // namespace

QImage ReadStoredIcon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return ReadIcon(file.readAll());
}

QImage ReadStoredPicture(const QString& path) {
    // The comparison ignores case. A name with another suffix, or with no dot at all, goes to
    // QImage, which finds the format itself.
    const QString suffix = path.section(QLatin1Char('.'), -1).toLower();
    if (suffix == QLatin1String("ico")) {
        return ReadStoredIcon(path);
    }
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("png")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return ReadWithBuiltInReader(&file, suffix == QLatin1String("bmp") ? "BMP" : "PNG");
    }
    return QImage(path);
}

} // namespace forms
