// The colours the toolkit's platform theme gives, on the platform and under the theme the
// environment names, with the style the window uses (Windows: the theme's palette fills in
// what the theme leaves to the style) and no palette of the program's own: one line per colour
// role, as "Role r,g,b" (the active group). The desktop theme test compares the window's
// pixels with these, so that it holds whatever a release of the toolkit or of the theme
// chooses.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Windows"));
    const QPalette palette = QGuiApplication::palette();
    const struct {
        const char* name;
        QPalette::ColorRole role;
    } roles[] = {{"Window", QPalette::Window},
                 {"WindowText", QPalette::WindowText},
                 {"Button", QPalette::Button},
                 {"ButtonText", QPalette::ButtonText},
                 {"Base", QPalette::Base},
                 {"Text", QPalette::Text},
                 {"ToolTipBase", QPalette::ToolTipBase},
                 {"ToolTipText", QPalette::ToolTipText}};
    for (const auto& r : roles) {
        const QColor c = palette.color(QPalette::Active, r.role);
        std::printf("%s %d,%d,%d\n", r.name, c.red(), c.green(), c.blue());
    }
    return 0;
}
