#!/usr/bin/env python3
"""Runs quindrel-convert with standard input and output on pipes set to O_NONBLOCK, as a
parent with an event loop may hand them over, and checks that the tool waits for them instead
of failing:
  - a conversation: the input is empty whenever the tool reads on (it is sent one line at a
    time, each once the tool waits after the answer to the one before);
  - a full output (only the output non-blocking): the output pipe is left unread until it is
    full, so the tool finds it full and must wait until it is read.
Prints a FAIL line for each check that does not hold and exits 1 if any.
    nonblocking_pipes.py PATH-TO-quindrel-convert
"""
import fcntl
import os
import select
import subprocess
import sys
import termios
import threading
import time

F_GETPIPE_SZ = 1032  # Linux; not named by Python's fcntl module before 3.10

tool = sys.argv[1]
failures = 0


def fail(message):
    global failures
    failures += 1
    print("FAIL: " + message)


def start(stdin_fd, stdout_fd, nonblocking):
    """The tool in the C locale on the pipes, those of its ends in `nonblocking` set so."""
    for fd in nonblocking:
        fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)
    return subprocess.Popen([tool, "c2f"], stdin=stdin_fd, stdout=stdout_fd,
                            stderr=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"))


def read_line(fd, deadline):
    """One line from a blocking descriptor, or None when none comes before the deadline."""
    line = b""
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            return None
        chunk = os.read(fd, 1)
        if not chunk:
            return None
        line += chunk
    return line


def asleep(process):
    """Whether the tool sleeps in a system call (it does nothing else that blocks: it waits for
    its input or its output), or has ended."""
    try:
        with open(f"/proc/{process.pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "S"
    except FileNotFoundError:
        return True


def wait_until_asleep_or_ended(process):
    """Waits until the tool sleeps in a system call (here it waits for its input) or has
    ended."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and process.poll() is None:
        if asleep(process):
            return
        time.sleep(0.005)


def conversation():
    in_read, in_write = os.pipe()
    out_read, out_write = os.pipe()
    process = start(in_read, out_write, (in_read, out_write))
    os.close(in_read)
    os.close(out_write)
    answers = []
    for value in (b"100\n", b"37\n", b"-40\n"):
        # Each line is sent once the tool has found the input empty.
        wait_until_asleep_or_ended(process)
        try:
            os.write(in_write, value)
        except BrokenPipeError:
            break  # the tool has ended
        answers.append(read_line(out_read, time.monotonic() + 30))
    os.close(in_write)
    status = process.wait(timeout=60)
    error = process.stderr.read().decode(errors="replace")
    os.close(out_read)
    if answers != [b"212\n", b"98.6\n", b"-40\n"] or status != 0 or error:
        fail(f"conversation over non-blocking pipes: answers {answers}, exit {status}, "
             f"stderr [{error.strip()}]")


def full_output():
    lines = 1_500_000  # 4.5 MB of output, several times what the pipe and the tool's buffer hold
    in_read, in_write = os.pipe()
    out_read, out_write = os.pipe()
    # Only the output is non-blocking here, so that it is the output the tool waits for.
    process = start(in_read, out_write, (out_write,))
    os.close(in_read)
    os.close(out_write)

    def feed():
        data = memoryview(b"5\n" * lines)
        try:
            while data:
                data = data[os.write(in_write, data):]
        except BrokenPipeError:
            pass  # the tool has ended
        os.close(in_write)

    feeder = threading.Thread(target=feed)
    feeder.start()
    # The output is left unread until the pipe is full and the tool waits for it (or the tool
    # has ended). The pipe counts as full within a page of its size: the kernel fills it page
    # by page, and the last page of a pipe filled by writes of any length keeps a few bytes
    # free.
    page = os.sysconf("SC_PAGE_SIZE")
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and process.poll() is None:
        available = int.from_bytes(fcntl.ioctl(out_read, termios.FIONREAD, b"\0\0\0\0"),
                                   sys.byteorder)
        # The pipe's size as it is now: the tool enlarges it when it starts.
        if available > fcntl.fcntl(out_read, F_GETPIPE_SZ) - page and asleep(process):
            break
        time.sleep(0.01)
    output = bytearray()
    while chunk := os.read(out_read, 1 << 20):
        output += chunk
    feeder.join()
    status = process.wait(timeout=60)
    error = process.stderr.read().decode(errors="replace")
    os.close(out_read)
    if output != b"41\n" * lines or status != 0 or error:
        written = output.count(b"\n")
        fail(f"full non-blocking output: {written} of {lines} lines, exit {status}, "
             f"stderr [{error.strip()}]")


conversation()
full_output()
sys.exit(1 if failures else 0)
