#pragma once

// A desktop's palette in a test, written as a table: each role with its colour in every colour
// group, set over a default palette in the order given.

#include <QColor>
#include <QPalette>
#include <initializer_list>

namespace quindrel::testpalette {

struct RoleColour {
    QPalette::ColorRole role;
    QColor colour;
};

inline QPalette PaletteOf(std::initializer_list<RoleColour> roles) {
    QPalette p;
    for (const RoleColour& r : roles) {
        p.setColor(r.role, r.colour);
    }
    return p;
}

} // namespace quindrel::testpalette
