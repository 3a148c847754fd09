#!/usr/bin/env python3
"""Whole-process time of one run of a command: from its spawn until it is reaped.

    time_process.py INPUT OUTPUT COMMAND [ARGS...]

Runs COMMAND with standard input from the file INPUT and standard output to the file OUTPUT, or,
when OUTPUT is "pipe", into a pipe drained by `cat >/dev/null`. Prints the wall time and the
processor time (user + system, of COMMAND alone) in seconds on one line. Nothing of the shell
that starts the measurement is counted, so a fast command is not charged a fixed overhead.
"""
import os
import subprocess
import sys
import time


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: time_process.py INPUT OUTPUT|pipe COMMAND [ARGS...]")
    source, sink, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(source, "rb") as stdin:
        if sink == "pipe":
            start = time.perf_counter()
            process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL)
            drain = subprocess.Popen(["cat"], stdin=process.stdout, stdout=subprocess.DEVNULL)
            process.stdout.close()
        else:
            with open(sink, "wb") as stdout:
                start = time.perf_counter()
                process = subprocess.Popen(command, stdin=stdin, stdout=stdout,
                                           stderr=subprocess.DEVNULL)
                drain = None
        _, _, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        if drain is not None:
            drain.wait()
    print(f"{wall:.6f} {usage.ru_utime + usage.ru_stime:.6f}")


if __name__ == "__main__":
    main()
