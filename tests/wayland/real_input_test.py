#!/usr/bin/python3
"""The window on a Wayland desktop under a user's real pointer and keyboard, natively or
through Xwayland: weston runs with its seat in a window of a private X display
(tools/wayland-session.sh --input), and xdotool moves, clicks and types there as a user would.
What the window does is read over AT-SPI and from screenshots of weston's output.

- The first activation puts the focus in the Celsius box; typing 100 there, tabbing to the
  convert button and pressing the space bar converts to 212; Alt+F moves the focus to the
  Fahrenheit box.
- Natively, resting the pointer on the convert button shows the flat hint, its frame and
  amber strip beside the pointer. The window is where the compositor put it (dragged to a
  place with room around it), the program does not learn where that is, and the hint is
  placed by one of the four quarter rules.
- Natively, the title bar's maximize button (drawn by the toolkit's decoration, which cannot
  leave it out) does not maximize the window: once the compositor maximizes it, the window
  asks to be unmaximized (read from its Wayland protocol log) and keeps its size. Through
  Xwayland, weston's window manager shows no maximize button.
- The program ends with status 0 when asked to.

usage: real_input_test.py wayland|xcb PROGRAM
       (in tools/wayland-session.sh --input, with --xwayland for xcb)
With SCREENSHOT_DIR set, the screen with the hint is kept there as hint.png.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import accessibility_test as atspi  # noqa: E402  (reused: finding, reading and checking)
import pyatspi  # noqa: E402

check = atspi.check
WIDTH, HEIGHT = 1024, 768
BUTTON_FACE = bytes((212, 208, 200))  # the window's colour, clBtnFace
AMBER = bytes((255, 210, 83))  # the hint's strip
CLIENT_SIZE = (195, 123)
# Where the window is dragged to, with room on every side for a hint beside any of its
# controls, whichever quarter rule applies.
WINDOW_PLACE = (300, 250)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True,
                   env=dict(os.environ, DISPLAY=os.environ["INPUT_DISPLAY"]))


def screenshot():
    """weston's output as rows of RGB bytes."""
    return subprocess.run(["import", "-display", os.environ["INPUT_DISPLAY"], "-window", "root",
                           "-crop", f"{WIDTH}x{HEIGHT}+0+0", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def bounds_of(image, colour):
    """The bounding box (left, top, right, bottom) of the pixels of one colour, or None."""
    xs, ys = [], []
    at = image.find(colour)
    while at >= 0:
        if at % 3 == 0:
            xs.append(at // 3 % WIDTH)
            ys.append(at // 3 // WIDTH)
            at = image.find(colour, at + 3)
        else:
            at = image.find(colour, at + 1)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def window_frame():
    """The window's surface on screen (its frame drawn in the window's colour)."""
    box = bounds_of(screenshot(), BUTTON_FACE)
    return box and (box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1)


def home_pointer():
    """Brings weston's pointer to where the input display's pointer is. weston can take the
    nested display's pointer motion as relative moves, clamped at the edges of its output,
    so that its pointer drifts from the one xdotool places: moving to the far corner and back
    to the near one brings both to the top left corner, after which they move together."""
    xdotool("mousemove", WIDTH - 1, HEIGHT - 1)
    xdotool("mousemove", 0, 0)


def moves_asked(protocol):
    """How many times the window has asked the compositor to move it with the pointer."""
    return len(re.findall(r"-> xdg_toplevel[#@]\d+\.move\(", protocol))


def pointer_in_window(protocol):
    """Where the window last learnt the pointer to be (surface coordinates), or None when it
    has not or the pointer has left it."""
    at = None
    for event, x, y in re.findall(r"wl_pointer[#@]\d+\.(enter|motion|leave)\("
                                  r"(?:\d+, wl_surface[#@]\d+, |\d+, )?(-?[\d.]+)?,? ?(-?[\d.]+)?",
                                  protocol):
        at = None if event == "leave" or not x else (round(float(x)), round(float(y)))
    return at


def drag_window(frame, place, protocol):
    """Drags the window by its title bar to place; its frame there, or None. The toolkit draws
    the title bar: the press reaches the program, which asks the compositor to move the window
    (xdg_toplevel.move), and the compositor moves it with the pointer only from then on. The
    pointer moves once the program has asked; on a busy machine that comes after the pace of a
    hand's drag, and a drag begun before it left the window short of the place."""
    grab = (frame[0] + 60, frame[1] + 12)
    xdotool("mousemove", *grab)
    # The press goes where the window knows the pointer to be: over its title bar, once the
    # compositor has told it of the movement.
    if not atspi.wait_for(lambda: pointer_in_window(protocol()) == (60, 12), 20):
        return None
    asked = moves_asked(protocol())
    xdotool("mousedown", 1)
    if not atspi.wait_for(lambda: moves_asked(protocol()) > asked, 20):
        xdotool("mouseup", 1)
        return None
    for step in range(1, 11):
        xdotool("mousemove", grab[0] + (place[0] - frame[0]) * step // 10,
                grab[1] + (place[1] - frame[1]) * step // 10)
        time.sleep(0.03)  # the pace of a hand's drag, not a wait for the program
    xdotool("mouseup", 1)
    return atspi.wait_for(lambda: (f := window_frame()) and f[:2] == place and f, 20)


def client_origin(frame):
    """The client area's top left on screen: the frame is as wide on the left, right and
    bottom, and its title bar takes the rest of the height."""
    left, top, width, height = frame
    side = (width - CLIENT_SIZE[0]) // 2
    return left + side, top + height - CLIENT_SIZE[1] - side


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def anchor_offset(protocol):
    """How far from the place the program asked for a popup goes by the corner of its 1 x 1
    anchor rectangle that the toolkit's Wayland module names (xdg_positioner.set_anchor, the
    last one asked): Qt 6.4 and 6.8 anchor at the top left corner, the place itself; Qt 6.11
    at the top right one, a pixel to the right of it."""
    anchors = re.findall(r"xdg_positioner[#@]\d+\.set_anchor\((\d+)\)", protocol)
    anchor = int(anchors[-1]) if anchors else 5  # top_left
    # right = 4, top_right = 7, bottom_right = 8; bottom = 2, bottom_left = 6, bottom_right = 8
    return (1 if anchor in (4, 7, 8) else 0), (1 if anchor in (2, 6, 8) else 0)


def hint_beside(pointer, protocol):
    """Which placement the hint shown near the pointer has, if it has one of the four, where
    the program placed it (as the toolkit asks the compositor for it)."""
    strip = atspi.wait_for(lambda: bounds_of(screenshot(), AMBER), 5)
    if strip is None:
        return None, "no hint shows"
    dx, dy = anchor_offset(protocol())
    left, top, right, bottom = strip
    left, top, right, bottom = left - dx, top - dy, right - dx, bottom - dy
    px, py = pointer
    placements = {
        "top-left quarter": left - 1 == px + 12 and top - 1 == py + 12,
        "top-right quarter": right + 1 == px - 6 and top - 1 == py + 5,
        "bottom-left quarter": left - 1 == px + 5 and bottom + 1 == py - 6,
        "bottom-right quarter": right + 1 == px - 6 and bottom + 1 == py - 6,
    }
    found = [name for name, holds in placements.items() if holds]
    return (found[0] if found else None), (f"strip at {strip}, the anchor's corner {(dx, dy)} "
                                           f"from the place, pointer at {pointer}")


def main():
    platform, program = sys.argv[1:3]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
               WAYLAND_DEBUG="1")
    with tempfile.NamedTemporaryFile(mode="w+", encoding="utf-8", errors="replace") as log:
        process = subprocess.Popen([program], env=env, stderr=log)
        return drive(platform, process,
                     lambda: open(log.name, encoding="utf-8", errors="replace").read())


def drive(platform, process, protocol):
    try:
        application = atspi.wait_for(lambda: atspi.find_application(process.pid), 20)
        window = application and atspi.wait_for(lambda: atspi.find_window(application), 20)
        if not check(window is not None, f"the window {atspi.WINDOW_TITLE!r} shows"):
            return 1
        found = atspi.check_controls(window)
        celsius = found.get((pyatspi.ROLE_TEXT, "摄氏(C):"))
        fahrenheit = found.get((pyatspi.ROLE_TEXT, "华氏(F):"))
        button = found.get((pyatspi.ROLE_PUSH_BUTTON, "换算(C)"))
        if celsius is None or fahrenheit is None or button is None:
            return 1

        home_pointer()

        # Keyboard and focus.
        check(atspi.wait_for(lambda: focused(celsius), 10),
              "the first activation puts the focus in the Celsius box")
        xdotool("type", "--delay", 50, "100")
        check(atspi.wait_for(lambda: atspi.text_of(celsius) == "100", 5),
              f"typing replaces the selected '0' with '100' (reads {atspi.text_of(celsius)!r})")
        xdotool("key", "--delay", 80, "Tab", "Tab", "Tab")
        check(atspi.wait_for(lambda: focused(button), 5), "three tabs reach the convert button")
        xdotool("key", "space")
        check(atspi.wait_for(lambda: atspi.text_of(fahrenheit) == "212", 5),
              f"the space bar on the button converts: '212' (reads {atspi.text_of(fahrenheit)!r})")
        xdotool("key", "alt+f")
        check(atspi.wait_for(lambda: focused(fahrenheit), 5),
              "Alt+F moves the focus to the Fahrenheit box")

        if platform == "xcb":
            # Under weston's window manager only the client area has the window's colour.
            box = atspi.wait_for(lambda: bounds_of(screenshot(), BUTTON_FACE), 5)
            if not check(box is not None and (box[2] - box[0] + 1, box[3] - box[1] + 1) ==
                         CLIENT_SIZE, f"the client area {CLIENT_SIZE} is on the screen ({box})"):
                return 1
            # weston's X window manager does not tell a window where its frame put it (no
            # synthetic ConfigureNotify), so the program takes its client area to be at the
            # place it asked for; its controls are found under the pointer where the program
            # believes them to be, which it tells over AT-SPI.
            believed = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print(f"note: the client area is at {box[:2]}, the program believes it at "
                  f"{(believed.x, believed.y)}")
            x, y = believed.x, believed.y
        else:
            # Drag the window by its title bar to a place with room around it.
            frame = atspi.wait_for(window_frame, 5)
            if not check(frame is not None, "the window is on the screen"):
                return 1
            dragged = drag_window(frame, WINDOW_PLACE, protocol)
            if not check(dragged is not None, f"the window can be dragged to {WINDOW_PLACE} (from "
                         f"{frame}, the window has the pointer at {pointer_in_window(protocol())}, asked to "
                         f"move {moves_asked(protocol())} times, now at {window_frame()})"):
                return 1
            frame = dragged
            x, y = client_origin(frame)

        # The hint of the convert button (client 120, 76, 68 x 25) after resting on it,
        # natively. Through Xwayland the pointer is not checked here: weston nested in Xvfb
        # now and then stops moving its cursor over an Xwayland window partway through a
        # movement (about one run in five), so the check would say more about the test's
        # input path than about the program; the hint through the X11 platform is checked on
        # Xvfb with openbox by the X11 hint tests.
        if platform != "xcb":
            pointer = (x + 150, y + 88)
            xdotool("mousemove", *pointer)
            placement, seen = hint_beside(pointer, protocol)
            if os.environ.get("SCREENSHOT_DIR"):
                subprocess.run(["import", "-display", os.environ["INPUT_DISPLAY"], "-window",
                                "root", os.path.join(os.environ["SCREENSHOT_DIR"], "hint.png")],
                               check=False)
            check(placement is not None,
                  f"the hint shows beside the pointer as a quarter rule places it "
                  f"({placement or 'none'}; {seen})")

        if platform != "xcb":
            # The maximize button at the title bar's right, left of the close button.
            xdotool("mousemove", frame[0] + frame[2] - 40, frame[1] + 14)
            xdotool("click", 1)
            if check(atspi.wait_for(lambda: "unset_maximized()" in protocol(), 5),
                     "maximized by the compositor, the window asks to be unmaximized"):
                check(atspi.wait_for(lambda: window_frame() == frame, 5),
                      f"the window keeps its place and size {frame} (has {window_frame()})")
    finally:
        atspi.end_program(process, 30)
    return atspi.summary()


if __name__ == "__main__":
    sys.exit(main())
