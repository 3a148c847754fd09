#!/usr/bin/python3
"""The menu entry and the running window belong together: a desktop groups the window under
the entry by its window class (StartupWMClass) or by the entry's id (KDE's
_KDE_NET_WM_DESKTOP_FILE, GNOME's _GTK_APPLICATION_ID), names its taskbar entry like the menu
entry, and the window shows the same icon as the icon theme; its title bar keeps the window's
own caption.

It starts the program on the current X display, reads the window's WM_CLASS, WM_NAME,
_NET_WM_NAME, _NET_WM_ICON_NAME, the two desktop entry ids and _NET_WM_ICON with xprop, and
compares them with the menu entry and the theme's 32 x 32 picture (decoded by ImageMagick).

usage: window_matches_menu_entry_test.py PROGRAM DESKTOP_FILE THEME_ICON_32_PNG
Run it on a desktop, e.g. tools/desktop-session.sh window_matches_menu_entry_test.py ...
"""
import configparser
import os
import re
import subprocess
import sys
import time

WINDOW_TITLE = "Quindrel V1.0"

failures = []


def check(condition, message):
    print(("ok: " if condition else "FAIL: ") + message)
    if not condition:
        failures.append(message)
    return condition


def xprop(window, *args):
    return subprocess.run(["xprop", "-id", window, *args], check=True, capture_output=True,
                          text=True).stdout


def wait_for(condition, seconds):
    """Polls condition every 50 ms until it holds or the bound passes; returns its last value."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(0.05)


def string_values(text):
    return re.findall(r'"((?:[^"\\]|\\.)*)"', text)


def window_icon(window):
    """The first picture of _NET_WM_ICON as (width, height, [ARGB...])."""
    numbers = [int(n) for n in re.findall(r"\d+", xprop(window, "-notype", "32c", "_NET_WM_ICON")
                                          .split("=", 1)[-1])]
    if len(numbers) < 2:
        return 0, 0, []
    width, height = numbers[0], numbers[1]
    return width, height, numbers[2:2 + width * height]


def theme_icon(path):
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout
    pixels = []
    for i in range(0, len(data), 4):
        r, g, b, a = data[i:i + 4]
        pixels.append((a << 24) | (r << 16) | (g << 8) | b)
    return pixels


def same_pixel(a, b):
    return a == b or (a >> 24 == 0 and b >> 24 == 0)


def main():
    program, desktop_file, theme_png = sys.argv[1:4]
    entry = configparser.ConfigParser(interpolation=None, strict=False)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    entry = entry["Desktop Entry"]

    process = subprocess.Popen([program])
    try:
        found = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible",
                                "--pid", str(process.pid)], capture_output=True, text=True)
        windows = found.stdout.split()
        if not check(bool(windows), "the program shows a window"):
            return 1
        window = windows[0]
        # The taskbar name is set just after the window shows.
        wait_for(lambda: string_values(xprop(window, "_NET_WM_ICON_NAME")), 30)

        instance_and_class = string_values(xprop(window, "WM_CLASS"))
        check(len(instance_and_class) == 2 and instance_and_class[1] == entry["StartupWMClass"],
              f"WM_CLASS {instance_and_class} has the class StartupWMClass="
              f"{entry['StartupWMClass']}")
        for title_property in ("WM_NAME", "_NET_WM_NAME"):
            title = string_values(xprop(window, title_property))
            check(title == [WINDOW_TITLE], f"the title {title_property} {title} is {WINDOW_TITLE!r}")
        desktop_id = os.path.basename(desktop_file).removesuffix(".desktop")
        for id_property in ("_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"):
            named = string_values(xprop(window, id_property))
            check(named == [desktop_id], f"{id_property} {named} names the menu entry {desktop_id!r}")
        taskbar_name = string_values(xprop(window, "_NET_WM_ICON_NAME"))
        check(taskbar_name == [entry["Name"]],
              f"the taskbar name {taskbar_name} is the menu entry's Name={entry['Name']!r}")

        width, height, shown = window_icon(window)
        theme = theme_icon(theme_png)
        if check((width, height) == (32, 32) and len(shown) == 32 * 32,
                 f"the window carries a 32 x 32 icon (it carries {width} x {height})"):
            differing = [i for i in range(32 * 32) if not same_pixel(shown[i], theme[i])]
            check(not differing, f"the window's icon is the theme's 32 x 32 icon pixel for pixel "
                  f"({len(differing)} pixels differ)")
    finally:
        process.terminate()
        process.wait(60)
    print(f"{len(failures)} checks failed" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
