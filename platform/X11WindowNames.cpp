#include "platform/X11WindowNames.h"

#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The property and type names the taskbar names need beyond the predefined ones.
enum NameAtom { kUtf8String, kNetWmIconName, kKdeDesktopFile, kGtkApplicationId, kNameAtoms };
constexpr std::array<const char*, kNameAtoms> kAtomNames = {
    "UTF8_STRING", "_NET_WM_ICON_NAME", "_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"};

xcb_connection_t* X11Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QStringLiteral("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                 xcb_atom_t type, const QByteArray& value) {
    if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                        static_cast<uint32_t>(value.size()), value.constData());
}

} // namespace

// The atoms of one display connection: asked for all at once, and their answers collected
// only when they are needed, so that the program never waits for the server one name at a
// time.
struct TaskbarNames::Atoms {
    xcb_connection_t* connection = nullptr;
    bool answered = false;
    std::array<xcb_intern_atom_cookie_t, kNameAtoms> requests{};
    std::array<xcb_atom_t, kNameAtoms> atoms{};

    void Request(xcb_connection_t* to) {
        // The answers for an earlier connection are dropped with it, unread.
        *this = Atoms{};
        connection = to;
        for (int i = 0; i < kNameAtoms; ++i) {
            requests[i] = xcb_intern_atom(to, 0, static_cast<uint16_t>(qstrlen(kAtomNames[i])),
                                          kAtomNames[i]);
        }
        xcb_flush(to);
    }

    const std::array<xcb_atom_t, kNameAtoms>& Answered() {
        if (!answered) {
            for (int i = 0; i < kNameAtoms; ++i) {
                xcb_intern_atom_reply_t* reply =
                    xcb_intern_atom_reply(connection, requests[i], nullptr);
                atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
                std::free(reply);
            }
            answered = true;
        }
        return atoms;
    }
};

TaskbarNames::TaskbarNames() : atoms_(std::make_unique<Atoms>()) {}

TaskbarNames::~TaskbarNames() = default;

void TaskbarNames::RequestAtoms() {
    xcb_connection_t* connection = X11Connection();
    if (!connection || atoms_->connection == connection) {
        return;
    }
    atoms_->Request(connection);
    // A later application object has a connection of its own, which may even be allocated
    // at the same address.
    QObject::connect(qGuiApp, &QObject::destroyed, &watch_, [this] { *atoms_ = Atoms{}; });
}

void TaskbarNames::Set(WId window, const QString& title) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || window == 0) {
        return;
    }
    RequestAtoms();
    const auto id = static_cast<xcb_window_t>(window);
    const std::array<xcb_atom_t, kNameAtoms>& atoms = atoms_->Answered();
    SetProperty(connection, id, atoms[kNetWmIconName], atoms[kUtf8String], title.toUtf8());
    // WM_ICON_NAME is Latin-1 text; the title is plain ASCII.
    SetProperty(connection, id, XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, title.toLatin1());
    // WM_CLASS: instance and class name, each ending in a null byte.
    SetProperty(connection, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                QByteArray("quindrel\0Quindrel\0", 18));
    // The desktop entry the window belongs to, under the names docks look for besides the
    // class (KDE's and GNOME's), so that they group and pin it with its menu entry.
    const QByteArray desktopEntry = QGuiApplication::desktopFileName().toUtf8();
    if (!desktopEntry.isEmpty()) {
        SetProperty(connection, id, atoms[kKdeDesktopFile], atoms[kUtf8String], desktopEntry);
        SetProperty(connection, id, atoms[kGtkApplicationId], atoms[kUtf8String], desktopEntry);
    }
    xcb_flush(connection);
}

} // namespace platform
