// The flat hint on a Wayland compositor: a popup of the window it belongs to, beside the
// pointer as the screen quarters decide. Runs natively on Wayland (QT_QPA_PLATFORM=wayland
// in tools/wayland-session.sh) and reads the program's side of the Wayland protocol, which
// WAYLAND_DEBUG=1 writes to standard error, from a file standard error is sent to.
#include "styling/TFlatHintWindow.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QTemporaryFile* protocolLog = nullptr;

QString ProtocolSoFar() {
    QFile file(protocolLog->fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The integers of the first protocol line matching the pattern (captures), or nothing.
QList<int> FirstMatch(const QString& pattern) {
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(ProtocolSoFar());
    QList<int> values;
    for (int i = 1; m.hasMatch() && i <= m.lastCapturedIndex(); ++i) {
        values.append(m.captured(i).toInt());
    }
    return values;
}

TEST(HintOnWayland, IsAPopupOfTheWindowUnderThePointerBesideThePointer) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QWidget owner;
    owner.resize(200, 150);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    styling::TFlatHintWindow hint;
    const QPoint local(20, 30);
    const QPoint pointer = owner.mapToGlobal(local);
    hint.ActivateHint(QStringLiteral("点击这里进行换算"), pointer,
                      QGuiApplication::primaryScreen()->geometry());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));

    EXPECT_EQ(hint.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(
        ProtocolSoFar().contains(QRegularExpression(R"(-> xdg_surface[@#]\d+\.get_popup\()")))
        << "the hint is shown as a popup of the window, not as a window of its own";

    // Where the hint asks to be (the positioner's anchor), and where the compositor put it,
    // relative to the owner's window geometry, which starts at the owner's frame (the window's
    // own position is unknown on Wayland: its frame margins tell where its contents start),
    // against where the pointer is in that geometry.
    const QList<int> anchor = FirstMatch(
        R"(-> xdg_positioner[@#]\d+\.set_anchor_rect\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    const QList<int> popup =
        FirstMatch(R"(xdg_popup[@#]\d+\.configure\((-?\d+), (-?\d+), (\d+), (\d+)\))");
    const QList<int> geometry =
        FirstMatch(R"(-> xdg_surface[@#]\d+\.set_window_geometry\((-?\d+), (-?\d+), \d+, \d+\))");
    ASSERT_EQ(anchor.size(), 4);
    ASSERT_EQ(popup.size(), 4);
    ASSERT_EQ(geometry.size(), 2);
    const QMargins frame = owner.windowHandle()->frameMargins();
    const QPoint pointerInGeometry =
        local + QPoint(frame.left(), frame.top()) - QPoint(geometry[0], geometry[1]);
    const QPoint expectedOffset = hint.Placement().topLeft - pointer;
    EXPECT_EQ(QPoint(anchor[0], anchor[1]) - pointerInGeometry, expectedOffset)
        << "the hint asks for its place beside the pointer";
    // The toolkit anchors the hint at a corner of that one-pixel rectangle (its top left up to
    // Qt 6.10, its top right in 6.11); the compositor keeps it there.
    EXPECT_TRUE(popup[0] >= anchor[0] && popup[0] <= anchor[0] + anchor[2] &&
                popup[1] >= anchor[1] && popup[1] <= anchor[1] + anchor[3])
        << "the hint keeps its place beside the pointer: at " << popup[0] << ", " << popup[1]
        << ", anchored at " << anchor[0] << ", " << anchor[1];
    EXPECT_EQ(QSize(popup[2], popup[3]), hint.size());
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QTemporaryFile log;
    if (!log.open()) {
        return 1;
    }
    protocolLog = &log;
    // The protocol log of everything from here on: standard error goes to the file.
    qputenv("WAYLAND_DEBUG", "1");
    if (::dup2(log.handle(), STDERR_FILENO) < 0) {
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
