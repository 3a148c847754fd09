// The context menu on a real X server offers Paste by asking the server whether the clipboard
// has an owner, never the owner itself: with an owner that takes the clipboard and never answers
// a request for it (another X client here), the menu is built at once, Paste offered, and no
// request reaches that owner. Our own clipboard is read as the toolkit reads it.
#include "lineedit/SingleLineEdit.h"
#include "tests/TestNames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

namespace {

// An X client of its own that can take the clipboard and then reads nothing: a request for the
// clipboard's contents waits in its queue, unanswered, for as long as the test wants.
class SilentClipboardOwner {
public:
    SilentClipboardOwner() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        static constexpr char kName[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof kName - 1, kName), nullptr);
        if (atom != nullptr) {
            clipboard_ = atom->atom;
            std::free(atom);
        }
    }
    ~SilentClipboardOwner() { xcb_disconnect(connection_); }
    SilentClipboardOwner(const SilentClipboardOwner&) = delete;
    SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;

    bool Connected() const { return clipboard_ != XCB_NONE; }

    // Takes the clipboard (XCB_NONE: leaves it without an owner); returns once the server has.
    void Own(xcb_window_t owner) {
        xcb_set_selection_owner(connection_, owner, clipboard_, XCB_CURRENT_TIME);
        RoundTrip();
    }
    void Take() { Own(window_); }

    // The number of requests for the clipboard's contents that have reached this client.
    // `toolkit` is the toolkit's own connection: once a round trip on it has come back, the
    // server has passed on whatever the toolkit asked before.
    int RequestsReceived(xcb_connection_t* toolkit) {
        std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
        RoundTrip();
        while (xcb_generic_event_t* event = xcb_poll_for_queued_event(connection_)) {
            requests_ += (event->response_type & 0x7F) == XCB_SELECTION_REQUEST;
            std::free(event);
        }
        return requests_;
    }

private:
    void RoundTrip() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_NONE;
    int requests_ = 0;
};

// Whether the edit control's context menu offers Paste.
bool MenuOffersPaste(lineedit::SingleLineEdit& edit) {
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
            return action->isEnabled();
        }
    }
    ADD_FAILURE() << "the menu has no Paste entry";
    return false;
}

enum class Holder { Nobody, SilentClient, OurText, OurEmptyText };

struct OwnerCase {
    const char* what;
    Holder holder;
    bool pasteOffered;
};

void PrintTo(const OwnerCase& c, std::ostream* os) {
    *os << c.what;
}

class ClipboardOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(ClipboardOwnerTest, TheMenuOffersPasteWithoutAskingTheOwner) {
    const OwnerCase& c = GetParam();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "this test runs on an X server (QT_QPA_PLATFORM=xcb)";
    SilentClipboardOwner client;
    ASSERT_TRUE(client.Connected());
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (c.holder) {
    case Holder::Nobody:
        client.Take();
        client.Own(XCB_NONE);
        break;
    case Holder::SilentClient:
        client.Take();
        break;
    case Holder::OurText:
        clipboard->setText(QStringLiteral("5"));
        break;
    case Holder::OurEmptyText:
        clipboard->setText(QString());
        break;
    }
    // The toolkit learns of a new owner from an event; the menu is built once it has.
    const bool ours = c.holder == Holder::OurText || c.holder == Holder::OurEmptyText;
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->ownsClipboard() == ours; }));

    lineedit::SingleLineEdit edit;
    EXPECT_EQ(MenuOffersPaste(edit), c.pasteOffered);
    EXPECT_EQ(client.RequestsReceived(x11->connection()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ClipboardOwnerTest,
    ::testing::Values(OwnerCase{"nobody holds the clipboard", Holder::Nobody, false},
                      OwnerCase{"a client that never answers holds it", Holder::SilentClient, true},
                      OwnerCase{"we hold a text", Holder::OurText, true},
                      OwnerCase{"we hold an empty text", Holder::OurEmptyText, false}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) {
        return quindrel::testnames::ProseName(info.param.what);
    });

} // namespace
