#!/usr/bin/python3
"""A value box's context menu as a screen reader meets it: a right click on the Celsius box
(real input, xdotool) opens the menu, and AT-SPI announces it as the toolkit's line edit
announces its own: a popup menu whose entries are menu items named Undo, Redo, Cut, Copy,
Paste, Delete and Select All (in the C locale), with a shortcut beside an entry only where it
works in the box. Asked to end with the menu open, the program ends with status 0.

usage: context_menu_atspi_test.py PROGRAM   (in tools/desktop-session.sh)
"""
import os
import subprocess
import sys

import accessibility_test as atspi
import pyatspi

check = atspi.check
ENTRIES = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]
# The only shortcuts that work in a value box; the others are discarded there.
WORKING_SHORTCUTS = {"Cut": "Shift+Del", "Copy": "Ctrl+Ins", "Paste": "Shift+Ins"}


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def entries_of(menu):
    """The menu's entries as (name, shortcut shown) pairs, separators left out."""
    entries = []
    for item in menu:
        if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM:
            name, _, shortcut = item.name.partition("\t")
            entries.append((name.replace("&", ""), shortcut))
    return entries


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: context_menu_atspi_test.py PROGRAM")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
    # The toolkit announces a popup menu as it shows (its "showing" state set), with its
    # entries; the menu is no child of the application's own tree.
    shown = []

    def on_showing(event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                shown.append(entries_of(event.source))
        except Exception:  # the menu is gone already
            pass

    # Before the program starts (as in accessibility_test.py): a listener registered while the
    # toolkit's bridge starts may never be told of.
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    process = subprocess.Popen([sys.argv[1]], env=env)
    try:
        application = atspi.wait_for(lambda: atspi.find_application(process.pid), 60)
        window = application and atspi.wait_for(lambda: atspi.find_window(application), 60)
        if not check(window is not None, "the window shows"):
            return 1
        celsius = atspi.check_controls(window).get((pyatspi.ROLE_TEXT, "摄氏(C):"))
        if not check(celsius is not None, "the Celsius box is there"):
            return 1
        box = celsius.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2))
        xdotool("click", "3")
        if not check(atspi.wait_for(lambda: shown, 10),
                     "a right click on the box announces a popup menu"):
            return 1
        entries = shown[0]
        names = [name for name, _ in entries]
        check(names == ENTRIES, f"its entries are menu items {ENTRIES} (are {names})")
        for name, shortcut in entries:
            check(shortcut in ("", WORKING_SHORTCUTS.get(name, "")),
                  f"{name!r} shows no shortcut but one that works in the box ({shortcut!r})")
    finally:
        pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
        atspi.end_program(process, 60)
    return atspi.summary()


if __name__ == "__main__":
    sys.exit(main())
