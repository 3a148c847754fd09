#!/usr/bin/python3
"""Drives the running window the way a screen reader or another assistive program does: over
AT-SPI, through Qt's accessibility bridge, and nothing else (no key presses, no clicks).

It starts the program, finds the window and every control in its accessibility tree, checks
their roles, names, descriptions (the hints) and states, writes 100 into the Celsius box
through the EditableText interface, presses the convert button through its action, reads 212
from the Fahrenheit box, then provokes the error display and checks that it is announced as
an alert with the error text, and closes it through its OK button's action.

Finally it asks the program to end (SIGTERM, as a session manager does) and expects exit
status 0.

usage: accessibility_test.py [--launcher COMMAND | --slow-launcher COMMAND] PROGRAM
  --launcher COMMAND       starts the program through COMMAND (COMMAND PROGRAM)
  --slow-launcher COMMAND  the same, through one that slows the program down (valgrind): the
                           waits are six times longer
COMMAND runs the program in its own place (same process), e.g. tools/valgrind-memcheck.sh,
whose errors then show as the exit status. Run it on a desktop with a session bus, e.g.
tools/desktop-session.sh accessibility_test.py ...
"""
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW_TITLE = "Quindrel V1.0"
APPLICATION_TITLE = "Kalvostra--Quindrel V1.0"
VALUE_HINT = "输入/显示换算的数值"

# role, name, description, state that must be set (or None), state that must not be set
CONTROLS = [
    (pyatspi.ROLE_LABEL, "摄氏(C):", "", None, None),
    (pyatspi.ROLE_LABEL, "华氏(F):", "", None, None),
    (pyatspi.ROLE_TEXT, "摄氏(C):", VALUE_HINT, pyatspi.STATE_EDITABLE, None),
    (pyatspi.ROLE_TEXT, "华氏(F):", VALUE_HINT, pyatspi.STATE_EDITABLE, None),
    (pyatspi.ROLE_PANEL, "转换方式(F)", "选择换算的方式", None, None),
    (pyatspi.ROLE_RADIO_BUTTON, "摄氏 -> 华氏", "将摄氏度换算成华氏度", pyatspi.STATE_CHECKED, None),
    (pyatspi.ROLE_RADIO_BUTTON, "华氏 -> 摄氏", "将华氏度换算成摄氏度", None, pyatspi.STATE_CHECKED),
    (pyatspi.ROLE_PUSH_BUTTON, "换算(C)", "点击这里进行换算", pyatspi.STATE_FOCUSABLE, None),
]

failures = []


def check(condition, message):
    # Each line at once: a test that CTest ends at its time limit still shows how far it got.
    if condition:
        print(f"ok: {message}", flush=True)
    else:
        print(f"FAIL: {message}", flush=True)
        failures.append(message)
    return condition


def end_program(process, seconds):
    """Asks the program to end (SIGTERM, as a session manager does), kills it if it is still
    there after the given seconds, and checks that it ended with status 0. Returns the status."""
    process.send_signal(signal.SIGTERM)
    try:
        status = process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        status = process.wait()
    check(status == 0, f"asked to end, the program ends with status 0 (ended with {status})")
    return status


def summary():
    """Prints how many checks failed and returns the test's exit status."""
    print(f"{len(failures)} checks failed" if failures else "all checks passed")
    return 1 if failures else 0


context = GLib.MainContext.default()


def pump(seconds):
    """Lets AT-SPI deliver its events for a while."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            result = what()
        except Exception:  # objects of a window that is still being built can vanish
            result = None
        if result:
            return result
        pump(0.05)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not check("Press" in names, f"{describe(node)} offers the action Press (has {names})"):
        return False
    return action.doAction(names.index("Press"))


def find_application(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find_window(application):
    for node in application:
        if node is not None and node.name == WINDOW_TITLE and node.getState().contains(
                pyatspi.STATE_SHOWING):
            return node
    return None


def check_controls(window):
    check(window.getRole() == pyatspi.ROLE_FRAME,
          f"the window is exposed as a frame (it is {describe(window)})")
    nodes = list(descendants(window))
    found = {}
    for role, name, description, must_have, must_not_have in CONTROLS:
        matches = [n for n in nodes if n.getRole() == role and n.name == name]
        label = f"{str(role)[5:].lower().replace('_', ' ')} {name!r}"
        if not check(len(matches) == 1, f"exactly one {label} (found {len(matches)})"):
            continue
        node = matches[0]
        found[(role, name)] = node
        check(node.description == description,
              f"{label} has the description {description!r} (has {node.description!r})")
        states = node.getState()
        if must_have is not None:
            check(states.contains(must_have), f"{label} is {pyatspi.stateToString(must_have)}")
        if must_not_have is not None:
            check(not states.contains(must_not_have), f"{label} is not {pyatspi.stateToString(must_not_have)}")

    # The value boxes are labelled by their labels: the relation screen readers follow.
    for name in ("摄氏(C):", "华氏(F):"):
        box = found.get((pyatspi.ROLE_TEXT, name))
        if box is None:
            continue
        labels = [relation.getTarget(i) for relation in box.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        check([(l.getRole(), l.name) for l in labels] == [(pyatspi.ROLE_LABEL, name)],
              f"the value box {name!r} is labelled by the label {name!r} "
              f"(labelled by {[describe(l) for l in labels]})")

    # No control that takes the focus goes without a name.
    unnamed = [describe(n) for n in nodes
               if n.getState().contains(pyatspi.STATE_FOCUSABLE) and not n.name]
    check(not unnamed, f"every focusable control has a name (unnamed: {unnamed})")
    return found


def main():
    args = sys.argv[1:]
    launcher = []
    # The waits are generous upper bounds, for a busy machine; under a launcher such as
    # valgrind everything is slower still.
    patience = 1
    if len(args) == 3 and args[0] in ("--launcher", "--slow-launcher"):
        launcher = [args[1]]
        patience = 6 if args[0] == "--slow-launcher" else 1
        args = args[2:]
    if len(args) != 1:
        raise SystemExit("usage: accessibility_test.py [--launcher COMMAND | --slow-launcher COMMAND] PROGRAM")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
    alerts = []

    def on_event(event):
        try:
            if event.source is not None and event.source.getRole() == pyatspi.ROLE_ALERT and (
                    event.type == "window:activate" or event.detail1 == 1):
                alerts.append((event.type, event.source.name))
        except GLib.Error:  # the source is gone already (a closed box's parts)
            pass

    # Registered before the program starts, and so before the toolkit's bridge asks the registry
    # which events are listened to: the bridge asks once and then follows the registry's news of
    # new listeners, but only from a moment after its question, and a listener registered in
    # between is never told anything. The registration is done when the call returns.
    pyatspi.Registry.registerEventListener(on_event, "window:activate",
                                           "object:state-changed:showing")
    process = subprocess.Popen(launcher + [args[0]], env=env)
    try:
        application = wait_for(lambda: find_application(process.pid), 60 * patience)
        if not check(application is not None, "the program registers with AT-SPI"):
            return 1
        window = wait_for(lambda: find_window(application), 60 * patience)
        if not check(window is not None, f"the window {WINDOW_TITLE!r} shows"):
            return 1
        found = check_controls(window)
        celsius = found.get((pyatspi.ROLE_TEXT, "摄氏(C):"))
        fahrenheit = found.get((pyatspi.ROLE_TEXT, "华氏(F):"))
        button = found.get((pyatspi.ROLE_PUSH_BUTTON, "换算(C)"))
        if celsius is None or fahrenheit is None or button is None:
            print("cannot go on without both value boxes and the convert button")
            return 1
        check(text_of(celsius) == "0" and text_of(fahrenheit) == "",
              f"the boxes start with '0' and '' (read {text_of(celsius)!r}, {text_of(fahrenheit)!r})")

        # A conversion done entirely through assistive technology.
        check(celsius.queryEditableText().setTextContents("100"), "the Celsius box takes text")
        check(text_of(celsius) == "100", "the Celsius box reads back '100'")
        press(button)
        check(wait_for(lambda: text_of(fahrenheit) == "212", 30 * patience),
              f"after pressing the convert button the Fahrenheit box reads '212' "
              f"(reads {text_of(fahrenheit)!r})")

        # A failing conversion: the error display is announced as an alert.
        celsius.queryEditableText().setTextContents("1.2.3")
        alerts.clear()
        press(button)
        check(wait_for(lambda: alerts, 30 * patience), f"the error display is announced as an alert ({alerts})")
        alert = wait_for(lambda: next((n for n in application if n is not None and
                                       n.getRole() == pyatspi.ROLE_ALERT and
                                       n.getState().contains(pyatspi.STATE_SHOWING)), None), 30 * patience)
        if check(alert is not None, "the application shows an alert"):
            check(alert.name == APPLICATION_TITLE,
                  f"the alert is named {APPLICATION_TITLE!r} (is {alert.name!r})")
            message = "'1.2.3' is not a valid floating point value."
            parts = list(descendants(alert))
            check(any(n.getRole() == pyatspi.ROLE_LABEL and n.name == message for n in parts),
                  f"the alert says {message!r} (holds {[describe(n) for n in parts]})")
            ok = next((n for n in parts if n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
            if check(ok is not None and ok.name == "OK", "the alert has an OK button"):
                press(ok)
                check(wait_for(lambda: not any(
                    n is not None and n.getRole() == pyatspi.ROLE_ALERT for n in application), 30 * patience),
                    "pressing OK closes the alert")
        check(text_of(fahrenheit) == "212", "the failed conversion left the Fahrenheit box as it was")
    finally:
        pyatspi.Registry.deregisterEventListener(on_event, "window:activate",
                                                 "object:state-changed:showing")
        status = end_program(process, 60 * patience)
        log = os.environ.get("MEMCHECK_LOG")
        if status != 0 and launcher and log and os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as f:
                print(f.read()[-20000:])
    return summary()


if __name__ == "__main__":
    sys.exit(main())
