#include "X11WindowNames.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace forms {

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type, const QByteArray& value) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<uint32_t>(value.size()), value.constData());
}
} // namespace

void SetTaskbarNames(QWidget* window, const QString& title) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const QByteArray utf8 = title.toUtf8();
    SetProperty(connection, id, Atom(connection, "_NET_WM_ICON_NAME"),
                Atom(connection, "UTF8_STRING"), utf8);
    // WM_ICON_NAME is Latin-1 text; the title is plain ASCII.
    SetProperty(connection, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, title.toLatin1());
    // WM_CLASS: instance and class name, each ending in a null byte.
    SetProperty(connection, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                QByteArray("quindrel\0Quindrel\0", 18));
    // The desktop entry the window belongs to, under the names docks look for besides the
    // class (KDE's and GNOME's), so that they group and pin it with its menu entry.
    const QByteArray desktopEntry = QGuiApplication::desktopFileName().toUtf8();
    if (!desktopEntry.isEmpty()) {
        const xcb_atom_t utf8String = Atom(connection, "UTF8_STRING");
        SetProperty(connection, id, Atom(connection, "_KDE_NET_WM_DESKTOP_FILE"), utf8String,
                    desktopEntry);
        SetProperty(connection, id, Atom(connection, "_GTK_APPLICATION_ID"), utf8String,
                    desktopEntry);
    }
    xcb_flush(connection);
}

} // namespace forms
