#!/usr/bin/env python3
"""Measures, on the pictures tools/photograph-control-states.sh takes, how far each part of
each control that marks its edge or its state stands out from what lies behind it (contrast of
relative luminances, as the accessibility guidelines define it), and how legible the texts are.

Parts (client coordinates of the window's stored layout):
  ring      the unchecked direction button's ring: in each eighth of the circle, its best
            pixel against the face and against the circle's inside; the worst eighth counts
  ring*     the same for the checked button (the dot left out)
  box       the Fahrenheit and Celsius boxes' frames against the face, inner lines against
            the inside, at the middle of each side; the worst counts
  outline   the convert button's outline and shading line at the middle of each side,
            against the face around the button and against the button's own face
  picture   every pixel of the button's picture (and its shadow) against the button's face
  caption   the button's caption: its best pixel against the button's face
  label     the Celsius label: its best pixel against the face

Usage: control_contrast.py [--check] DIR...   (one folder of pictures per scheme)
Prints one table per folder; with --check exits 1 when an edge, ring or picture is below 3:1 or
a text below 4.5:1, naming it, 0 otherwise.
"""
import math
import os
import subprocess
import sys

STATES = ["rest", "box-hot", "box-focused", "radio-checked-focused", "radio-unchecked-hot",
          "radio-unchecked-pressed", "button-focused", "button-focused-hot",
          "button-space-held", "button-hot", "button-pressed", "other-checked"]
EDGE, TEXT = 3.0, 4.5
PARTS = [("ring", EDGE), ("ring*", EDGE), ("box", EDGE), ("outline", EDGE),
         ("picture", EDGE), ("caption", TEXT), ("label", TEXT)]


def lum(c):
    def lin(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2])


def contrast(a, b):
    x, y = lum(a), lum(b)
    return (max(x, y) + 0.05) / (min(x, y) + 0.05)


class Picture:
    def __init__(self, path):
        out = subprocess.check_output(["identify", "-format", "%w %h", path])
        self.w, self.h = map(int, out.split())
        self.raw = subprocess.check_output(
            ["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"])

    def __call__(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.raw[i:i + 3])


# Where the inside of a direction button's circle is seen (from the corner of its 12 x 12
# square): its middle, or on a checked button the gap between the ring's smoothed inner edge
# and the dot's.
INSIDE, CHECKED_INSIDE = (5, 5), (4, 3)


def ring(p, left, top, face, checked):
    dx, dy = CHECKED_INSIDE if checked else INSIDE
    inside = p(left + dx, top + dy)
    cx, cy = left + 5.5, top + 5.5
    best_face = [1.0] * 8
    best_inside = [1.0] * 8
    for y in range(top - 1, top + 13):
        for x in range(left - 1, left + 13):
            c = p(x, y)
            r = math.hypot(x - cx, y - cy)
            if c in (face, inside) or (checked and r < 3.9):
                continue
            e = min(7, int((math.atan2(y - cy, x - cx) + math.pi) / (math.pi / 4)))
            best_face[e] = max(best_face[e], contrast(c, face))
            best_inside[e] = max(best_inside[e], contrast(c, inside))
    return min(best_face + best_inside)


def measure(p):
    face = p(2, 100)
    radio_tops = {True: 77, False: 96}  # RadioButton1's circle, RadioButton2's
    first_checked = True  # until other-checked
    m = {}
    m["_face"] = face
    m["ring"] = lambda fc: ring(p, 18, radio_tops[not fc], face, False)
    m["ring*"] = lambda fc: ring(p, 18, radio_tops[fc], face, True)
    inside = p(100, 40)
    # The checked button is never held down here: its circle's inside is the window colour,
    # as inside the boxes. A pixel of the ring or of the dot taken for it would judge the
    # ring against the ring.
    m["inside*"] = lambda fc: inside == p(18 + CHECKED_INSIDE[0],
                                          radio_tops[fc] + CHECKED_INSIDE[1])
    box = []
    for top in (5, 31):
        bottom = top + 18
        for frame, line in [((46, top + 9), (47, top + 9)), ((191, top + 9), (190, top + 9)),
                            ((150, top), (150, top + 1)), ((150, bottom), (150, bottom - 1))]:
            box.append(contrast(p(*frame), face))
            box.append(contrast(p(*line), inside))
    m["box"] = min(box)
    bface = p(121, 88)
    sides = [(120, 88), (187, 88), (154, 76), (154, 100)]
    m["outline"] = min(min(contrast(p(*s), face), contrast(p(*s), bface)) for s in sides)
    pic = [contrast(p(x, y), bface) for y in range(78, 100) for x in range(121, 144)
           if p(x, y) != bface]
    m["picture"] = min(pic) if pic else 1.0
    m["caption"] = max(contrast(p(x, y), bface) for y in range(80, 97) for x in range(144, 186))
    m["label"] = max(contrast(p(x, y), face) for y in range(8, 21) for x in range(4, 44))
    return m


def main():
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    if check:
        args = args[1:]
    failures = []
    for folder in args:
        print(f"{folder}:")
        print("  " + "state".ljust(24) + "".join(name.rjust(9) for name, _ in PARTS))
        for state in STATES:
            p = Picture(os.path.join(folder, state + ".png"))
            m = measure(p)
            first_checked = state != "other-checked"
            if not m["inside*"](first_checked):
                failures.append(f"{folder} {state}: ring* not measured (the checked circle's "
                                "inside is not the window colour)")
            row = []
            for name, least in PARTS:
                v = m[name](first_checked) if callable(m[name]) else m[name]
                row.append(f"{v:9.2f}")
                if v < least:
                    failures.append(f"{folder} {state}: {name} at {v:.2f}:1 (below {least}:1)")
            print("  " + state.ljust(24) + "".join(row))
    for f in failures:
        print("below:", f)
    return 1 if check and failures else 0


if __name__ == "__main__":
    sys.exit(main())
