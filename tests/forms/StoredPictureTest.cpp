#include "forms/StoredValues.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

const QString resources = QStringLiteral(QUINDREL_RESOURCES_DIR);

// The toolkit's own reading of a picture, with its format plugins, as the reference.
QImage ReadWithPlugins(const QString& path, const char* format) {
    QImageReader reader(path, format);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

void ExpectSamePixels(const QImage& actual, const QImage& expected) {
    ASSERT_FALSE(expected.isNull());
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // A transparent pixel's colour does not matter.
            if (qAlpha(e) == 0) {
                EXPECT_EQ(qAlpha(a), 0) << x << "," << y;
            } else {
                EXPECT_EQ(a, e) << x << "," << y;
            }
        }
    }
}

TEST(StoredPictureTest, IconReadsAsTheIconPluginReadsIt) {
    const QString path = resources + QStringLiteral("/MAINICON.ico");
    ExpectSamePixels(forms::ReadStoredIcon(path), ReadWithPlugins(path, "ico"));
}

TEST(StoredPictureTest, BitmapReadsAsTheToolkitReadsIt) {
    const QString path = resources + QStringLiteral("/ConvertArrow.bmp");
    ExpectSamePixels(forms::ReadStoredPicture(path).convertToFormat(QImage::Format_ARGB32),
                     ReadWithPlugins(path, nullptr));
}

// An icon with an alpha channel, as the toolkit's icon writer makes them (32 bits a pixel),
// reads back as the picture written (the plugin's reading rounds through premultiplied
// colours, so the picture itself is the reference).
TEST(StoredPictureTest, IconWithAlphaReadsBackAsWritten) {
    QImage picture(20, 12, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgba(x * 12, y * 20, 200, x < 3 ? 0 : 40 + x * 10));
        }
    }
    const QString path = QDir::temp().filePath(QStringLiteral("quindrel-alpha.ico"));
    ASSERT_TRUE(picture.save(path, "ICO"));
    ExpectSamePixels(forms::ReadStoredIcon(path), picture);
    QFile::remove(path);
}

// Damaged icon files give a null image, never a crash or a read past the data.
TEST(StoredPictureTest, DamagedIconsGiveNoPicture) {
    QFile file(resources + QStringLiteral("/MAINICON.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray icon = file.readAll();
    QByteArray hugeOffset = icon;
    hugeOffset[18] = char(0xff);
    hugeOffset[19] = char(0xff);
    hugeOffset[20] = char(0xff);
    hugeOffset[21] = char(0x7f);
    QByteArray manyEntries = icon;
    manyEntries[4] = char(0xff);
    const QList<QByteArray> damaged = {
        QByteArray(), icon.left(5), icon.left(21), icon.left(60), icon.left(icon.size() - 1),
        hugeOffset,   manyEntries};
    for (const QByteArray& data : damaged) {
        const QString path = QDir::temp().filePath(QStringLiteral("quindrel-damaged.ico"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
        out.close();
        EXPECT_TRUE(forms::ReadStoredIcon(path).isNull()) << data.size() << " bytes";
        // The same bytes as a bitmap file: no picture either, and no crash.
        const QString bitmapPath = QDir::temp().filePath(QStringLiteral("quindrel-damaged.bmp"));
        QFile::remove(bitmapPath);
        QFile::copy(path, bitmapPath);
        EXPECT_TRUE(forms::ReadStoredPicture(bitmapPath).isNull()) << data.size() << " bytes";
        QFile::remove(bitmapPath);
        QFile::remove(path);
    }
}

} // namespace
