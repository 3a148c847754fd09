#pragma once

#include <QCoreApplication>
#include <QObject>

namespace forms {

// The one object of type T that the toolkit's application object owns as its child, made by
// `make` (which gives it that parent) when there is none yet. Objects that serve every window
// (a style, the colour follower) live so: the toolkit's application object holds them, and
// they go with it; no variable of the program holds them.
template <class T, class Make> T* ToolkitOwned(Make make) {
    for (QObject* child : QCoreApplication::instance()->children()) {
        if (auto* found = dynamic_cast<T*>(child)) {
            return found;
        }
    }
    return make();
}

} // namespace forms
