// Draws the application icon for the icon theme at larger sizes: every pixel of the 32 x 32
// image becomes a square block of pixels, so the icon keeps its hard pixel edges and colours
// (no blending of neighbours, no new colours).
//
// Usage: quindrel-icon-scale ICON.ico OUTPUT_DIR SIZE...
// writes OUTPUT_DIR/SIZExSIZE/apps/quindrel.png for every SIZE, a whole multiple of 32.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <optional>

namespace {

constexpr int sourceSize = 32;

std::optional<QImage> readSourceImage(const QString& path) {
    QImageReader reader(path);
    do {
        QImage image = reader.read();
        if (!image.isNull() && image.width() == sourceSize && image.height() == sourceSize)
            return image.convertToFormat(QImage::Format_ARGB32);
    } while (reader.jumpToNextImage());
    return std::nullopt;
}

QImage repeatPixels(const QImage& source, int factor) {
    QImage scaled(source.width() * factor, source.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* sourceLine = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            line[x] = sourceLine[x / factor];
    }
    return scaled;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs("usage: quindrel-icon-scale ICON.ico OUTPUT_DIR SIZE...\n", stderr);
        return 2;
    }
    const std::optional<QImage> source = readSourceImage(args.at(1));
    if (!source) {
        std::fprintf(stderr, "quindrel-icon-scale: no 32 x 32 image in %s\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    const QDir output(args.at(2));
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool isNumber = false;
        const int size = args.at(i).toInt(&isNumber);
        if (!isNumber || size < sourceSize || size % sourceSize != 0) {
            std::fprintf(stderr, "quindrel-icon-scale: %s is not a multiple of 32\n",
                         qPrintable(args.at(i)));
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(folder + QStringLiteral("/quindrel.png"));
        if (!output.mkpath(folder) || !repeatPixels(*source, size / sourceSize).save(file, "PNG")) {
            std::fprintf(stderr, "quindrel-icon-scale: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
