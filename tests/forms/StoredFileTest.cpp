#include "forms/StoredValues.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString resourceFolder = QStringLiteral(QUINDREL_RESOURCES_DIR);

// A file that cannot be opened gives an empty array, which the test rules out before comparing.
QByteArray DiskBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StoredFileCase {
    const char* name;
    const char* path; // a resource path, or one under the resources folder
    bool found;
};

class StoredFileTest : public ::testing::TestWithParam<StoredFileCase> {};

// The test carries the button picture twice, stored as it is and compressed.
TEST_P(StoredFileTest, GivesTheFileBytesOrNothing) {
    const StoredFileCase c = GetParam();
    // A leading colon marks a Qt resource path, used unchanged; other paths are taken relative to
    // the resources folder.
    const QString path = QString::fromLatin1(c.path).startsWith(QLatin1Char(':'))
                             ? QString::fromLatin1(c.path)
                             : resourceFolder + QLatin1Char('/') + QString::fromLatin1(c.path);
    const std::optional<QByteArray> bytes = forms::ReadStoredFile(path);
    // Stops the test on a mismatch, so *bytes below is reached only with a value.
    ASSERT_EQ(bytes.has_value(), c.found);
    if (c.found) {
        // The reference is fixed, so a case with found set must lead to this picture.
        const QByteArray expected = DiskBytes(resourceFolder + QStringLiteral("/ConvertArrow.bmp"));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(*bytes, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StoredFileTest,
    ::testing::Values(StoredFileCase{"ResourceStoredAsItIs", ":/stored/ConvertArrow.bmp", true},
                      StoredFileCase{"ResourceStoredCompressed",
                                     ":/stored-compressed/ConvertArrow.bmp", true},
                      StoredFileCase{"FileOnDisk", "ConvertArrow.bmp", true},
                      StoredFileCase{"MissingResource", ":/stored/Absent.bmp", false},
                      StoredFileCase{"ResourceFolder", ":/stored", false},
                      StoredFileCase{"MissingFileOnDisk", "Absent.bmp", false}),
    [](const ::testing::TestParamInfo<StoredFileCase>& info) { return info.param.name; });

} // namespace
