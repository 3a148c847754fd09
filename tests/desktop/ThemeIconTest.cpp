// The icon theme's pictures are the program's 32 x 32 icon drawn larger pixel for pixel: every
// source pixel becomes a solid square of the same colour and transparency, nothing blended.

#include <QImage>
#include <QImageReader>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Goes through the images of the icon file until one is 32 x 32. The first is read before any
// jump, and a null image comes back when none has that size, which callers must check.
QImage programIcon() {
    QImageReader reader(QStringLiteral(QUINDREL_PROGRAM_ICON));
    do {
        const QImage image = reader.read();
        if (image.size() == QSize(32, 32))
            return image.convertToFormat(QImage::Format_ARGB32);
    } while (reader.jumpToNextImage());
    return {};
}

QImage themeIcon(int size) {
    // Both %1 markers take the size, so 64 gives the directory 64x64. A file that cannot be loaded
    // yields a null image, which the test's size check catches.
    const QString path =
        QStringLiteral(QUINDREL_ICON_THEME_DIR "/%1x%1/apps/quindrel.png").arg(size);
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Fully transparent pixels are equal whatever colour they carry.
bool samePixel(QRgb a, QRgb b) {
    return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0);
}

class ThemeIconTest : public ::testing::TestWithParam<int> {};

TEST_P(ThemeIconTest, EverySourcePixelBecomesASolidSquare) {
    const QImage source = programIcon();
    ASSERT_FALSE(source.isNull()) << "no 32 x 32 image in " << QUINDREL_PROGRAM_ICON;
    const int size = GetParam();
    const QImage icon = themeIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    ASSERT_TRUE(icon.hasAlphaChannel());

    // The sizes listed must be multiples of 32, or the division below would miss the source grid.
    // At 64 the factor is 2, and icon columns 4 and 5 both map to source column 2.
    const int factor = size / 32;
    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb expected = source.pixel(x / factor, y / factor);
            const QRgb actual = icon.pixel(x, y);
            // The count goes up only for differing pixels, because && stops first on equal ones.
            // The first five are reported one by one; the rest show only in the total.
            if (!samePixel(actual, expected) && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual
                              << ", source pixel is " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ProgramIcon, HasATransparencyMask) {
    const QImage source = programIcon();
    ASSERT_FALSE(source.isNull());
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int alpha = qAlpha(source.pixel(x, y));
            // A partly transparent pixel adds to neither count, so a single one leaves the sum
            // short of 1024.
            transparent += alpha == 0;
            opaque += alpha == 255;
        }
    }
    EXPECT_EQ(transparent + opaque, 32 * 32) << "the mask is all or nothing per pixel";
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIconTest, ::testing::Values(QUINDREL_ICON_SIZE_LIST),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "px";
                         });

} // namespace
