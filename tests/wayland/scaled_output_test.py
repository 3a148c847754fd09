#!/usr/bin/python3
"""On a Wayland output with a scale factor (run it in tools/wayland-session.sh --scale 2) the
window is scaled once, by the compositor's factor: the program draws its buffers at that scale
while its layout stays at its stored size in the compositor's logical pixels. Its own
scaling by screen resolution must not apply on top (which would double the controls inside the
window), nor must the compositor's factor be left out (buffers at scale 1, blown up by the
compositor).

It starts the program natively with the Wayland protocol log on, reads the size of the
Celsius box over AT-SPI and the window's geometry, buffer scale and buffer size from the log.

usage: scaled_output_test.py SCALE PROGRAM
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import accessibility_test as atspi  # noqa: E402  (reused: finding and checking the window)
import pyatspi  # noqa: E402

check = atspi.check
# The Celsius box at the stored layout: client width 195 less 49, the styled height 19.
CELSIUS_BOX_SIZE = (146, 19)


def main():
    scale, program = int(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryFile(mode="w+", encoding="utf-8", errors="replace") as log:
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8",
                   WAYLAND_DEBUG="1")
        process = subprocess.Popen([program], env=env, stderr=log)
        try:
            application = atspi.wait_for(lambda: atspi.find_application(process.pid), 20)
            window = application and atspi.wait_for(lambda: atspi.find_window(application), 20)
            if check(window is not None, f"the window {atspi.WINDOW_TITLE!r} shows"):
                box = next((n for n in atspi.descendants(window)
                            if n.getRole() == pyatspi.ROLE_TEXT and n.name == "摄氏(C):"), None)
                if check(box is not None, "the Celsius box is found"):
                    extents = box.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
                    size = (extents.width, extents.height)
                    check(size == CELSIUS_BOX_SIZE,
                          f"the Celsius box keeps its stored size {CELSIUS_BOX_SIZE} in logical "
                          f"pixels: the program's own scaling does not apply on top (it is {size})")
        finally:
            process.terminate()
            status = process.wait(30)
        check(status == 0, f"asked to end, the program ends with status 0 (ended with {status})")
        log.seek(0)
        protocol = log.read()

    scales = set(re.findall(r"-> wl_surface[@#]\d+\.set_buffer_scale\((\d+)\)", protocol))
    check(scales == {str(scale)}, f"its surfaces are drawn at the output's scale {scale} "
          f"(buffer scales {sorted(scales)})")
    geometry = re.search(r"-> xdg_surface[@#]\d+\.set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)",
                         protocol)
    buffers = {(int(w), int(h)) for w, h in
               re.findall(r"-> wl_shm_pool[@#]\d+\.create_buffer\(new id wl_buffer[@#]\d+, \d+, "
                          r"(\d+), (\d+),", protocol)}
    if check(geometry is not None, "the window sets its geometry"):
        width, height = int(geometry[1]), int(geometry[2])
        check((width * scale, height * scale) in buffers,
              f"the window's {width} x {height} logical pixels are drawn into a buffer "
              f"{scale} times that size (buffers {sorted(buffers)})")
    return atspi.summary()


if __name__ == "__main__":
    sys.exit(main())
