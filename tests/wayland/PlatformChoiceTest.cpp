/*
 * Checks which platform name is chosen for a display session, and when the X server is asked for
 * it. The table runs each session through ChoosePlatform with a prepared answer from the server;
 * the separate test counts how often that question is put. The sessions are plain values, so no
 * display is needed.
 */
#include "platform/PlatformChoice.h"

#include <gtest/gtest.h>

namespace {

using platform::ChoosePlatform;
using platform::DisplaySession;

struct ChoiceCase {
    const char* name;
    // As the cases fill it, its strings are the platform the user set, the Wayland display, the X
    // display and the session type, in that order.
    platform::DisplaySession session;
    bool x11Answers;
    QByteArray platform; // empty: the toolkit's own choice
};

// GoogleTest finds this through the namespace of ChoiceCase, so it must stay beside the type;
// failures then show the case's name.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlatformChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoiceTest, ChoosesThePlatform) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(platform::ChoosePlatform(c.session, [&] { return c.x11Answers; }), c.platform);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        ChoiceCase{
            "WaylandWithXwaylandRunsOnXwayland", {"", "wayland-0", ":1", "wayland"}, true, "xcb"},
        ChoiceCase{
            "WaylandDisplayAloneMakesAWaylandSession", {"", "wayland-0", ":1", ""}, true, "xcb"},
        ChoiceCase{
            "WaylandSessionTypeAloneMakesAWaylandSession", {"", "", ":1", "wayland"}, true, "xcb"},
        ChoiceCase{"WaylandWithoutXwaylandRunsNatively",
                   {"", "wayland-0", "", "wayland"},
                   true,
                   "wayland"},
        ChoiceCase{"WaylandWithAnXServerThatDoesNotAnswerRunsNatively",
                   {"", "wayland-0", ":1", "wayland"},
                   false,
                   "wayland"},
        ChoiceCase{
            "UsersPlatformWinsOverXwayland", {"wayland", "wayland-0", ":1", "wayland"}, true, ""},
        ChoiceCase{
            "UsersPlatformWinsOverNativeWayland", {"xcb", "wayland-0", "", "wayland"}, true, ""},
        ChoiceCase{"X11DesktopKeepsTheToolkitsChoice", {"", "", ":0", "x11"}, true, ""},
        ChoiceCase{"NoDisplayKeepsTheToolkitsChoice", {"", "", "", ""}, false, ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(PlatformChoice, AsksTheXServerOnlyOnAWaylandDesktopThatNamesOne) {
    int asked = 0;
    const auto answers = [&] {
        ++asked;
        return true;
    };
    platform::ChoosePlatform(platform::DisplaySession{"", "", ":0", "x11"}, answers);
    platform::ChoosePlatform(platform::DisplaySession{"", "wayland-0", "", "wayland"}, answers);
    platform::ChoosePlatform(platform::DisplaySession{"xcb", "wayland-0", ":0", "wayland"},
                             answers);
    // Each call above lacks one condition: a Wayland session, a named X display, or a platform
    // left open by the user. The next call meets all three and asks once.
    EXPECT_EQ(asked, 0);
    platform::ChoosePlatform(platform::DisplaySession{"", "wayland-0", ":0", "wayland"}, answers);
    EXPECT_EQ(asked, 1);
}

} // namespace
