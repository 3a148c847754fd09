// Peak memory of a box after ten 10 MB pastes, each over the whole text before it, as a user
// replaces one huge value with another: prints the peak resident memory (ru_maxrss) and what
// stays resident at the end, in MB, beside the same after the first paste.
#include "HugeText.h"
#include "lineedit/SingleLineEdit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

} // namespace

int main(int argc, char** argv) {
    lineeditbench::UseOffscreenPlatform();
    QApplication application(argc, argv);
    lineedit::SingleLineEdit edit;
    edit.resize(160, 24);
    edit.show();
    for (int paste = 0; paste < 10; ++paste) {
        QGuiApplication::clipboard()->setText(lineeditbench::HugeDigits(char('0' + paste)));
        edit.selectAll();
        edit.paste();
        edit.repaint();
        if (paste == 0) {
            std::printf("after 1 paste: peak %.1f MB, resident %.1f MB\n", PeakMegabytes(),
                        ResidentMegabytes());
        }
    }
    std::printf("after 10 pastes: peak %.1f MB, resident %.1f MB\n", PeakMegabytes(),
                ResidentMegabytes());
    int undoable = 0;
    while (edit.isUndoAvailable()) {
        edit.undo();
        ++undoable;
    }
    std::printf("pastes that Undo takes back: %d\n", undoable);
    return 0;
}
